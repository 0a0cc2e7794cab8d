/*
 * Filters, sorts and cuts down the gathered hits. Only the first 3000 are looked at, so the order
 * they come in matters once there are more. Sorting comes before the removal of repeated names, so
 * the row kept for a name is its best-ranked file.
 */
#include "FileRanking.h"

#include "FileMetadata.h"
#include "HomeFileRules.h"
#include "SearchText.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

struct Candidate {
    QString path;
    QString name;
    qsizetype length = 0; // in characters
    std::optional<QDateTime> used;
    bool prefix = false;
};

// The slash stays when home has none at its end: "/home/u/a.txt" under "/home/u" gives "/a.txt". A
// path that doesn't start with home comes back whole.
QString relativeTo(const QString& home, const QString& path)
{
    return path.startsWith(home) ? path.mid(home.size()) : path;
}

QString foldedTrimmed(const QString& text)
{
    return SearchText::trimmed(SearchText::fold(text));
}

// In order of weight: a known use before none, the later use, a name starting with the needle, the
// shorter name.
bool ranksBefore(const Candidate& a, const Candidate& b)
{
    if (a.used.has_value() != b.used.has_value())
        return a.used.has_value();
    if (a.used && *a.used != *b.used)
        return *a.used > *b.used;
    if (a.prefix != b.prefix)
        return a.prefix;
    return a.length < b.length;
}

} // namespace

bool FileRanking::isOffered(const QString& relativePath)
{
    return HomeFileRules::isOffered(relativePath);
}

QList<SearchShortcut> FileRanking::rank(const QList<FileQuery::Hit>& hits, const QString& home, const QString& needle)
{
    const QString foldedNeedle = foldedTrimmed(needle);
    QList<Candidate> candidates;
    for (const FileQuery::Hit& hit : hits.first(std::min(hits.size(), maxExamined))) {
        if (hit.path.isEmpty() || !isOffered(relativeTo(home, hit.path)))
            continue;
        const QString name = FileMetadata::displayName(hit.path);
        candidates.append({hit.path, name, SearchText::characterCount(name), hit.lastUsed,
                           foldedTrimmed(name).startsWith(foldedNeedle)});
    }
    // Stable, so full ties keep the order of the hits.
    std::stable_sort(candidates.begin(), candidates.end(), ranksBefore);

    QList<SearchShortcut> rows;
    QSet<QString> names;
    for (const Candidate& candidate : std::as_const(candidates)) {
        if (rows.size() == maxResults)
            break;
        // Names are compared exactly, so "A.txt" and "a.txt" each get a row.
        if (names.contains(candidate.name))
            continue;
        names.insert(candidate.name);
        rows.append({SearchShortcut::Kind::file, candidate.name, QUrl::fromLocalFile(candidate.path)});
    }
    return rows;
}
