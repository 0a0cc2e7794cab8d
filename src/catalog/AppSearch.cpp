#include "AppSearch.h"

#include "SearchText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

bool isWordSeparator(QChar c)
{
    return c == u' ' || c == u'-';
}

// No word holds a separator, so a query with one can only match a word at
// the name's start, which ranks higher anyway.
bool canBeginWord(QStringView foldedQuery)
{
    return std::none_of(foldedQuery.begin(), foldedQuery.end(), isWordSeparator);
}

// The first occurrence of the query, at `at`, decides unless it lies inside a
// word; then only a separator further on can start a word that begins with it.
AppSearch::Rank rankAt(QStringView foldedName, QStringView foldedQuery, qsizetype at, bool wordsCount)
{
    if (at == 0)
        return AppSearch::NameBegins;
    if (wordsCount) {
        const qsizetype lastStart = foldedName.size() - foldedQuery.size();
        for (qsizetype start = at; start <= lastStart; ++start) {
            if (isWordSeparator(foldedName[start - 1]) && foldedName.sliced(start).startsWith(foldedQuery))
                return AppSearch::WordBegins;
        }
    }
    return AppSearch::Contains;
}

} // namespace

QString AppSearch::normalizedQuery(QStringView query)
{
    return SearchText::fold(SearchText::trimmed(query));
}

std::optional<AppSearch::Rank> AppSearch::rank(QStringView foldedName, QStringView foldedQuery)
{
    const qsizetype at = foldedName.indexOf(foldedQuery);
    if (at < 0)
        return std::nullopt;
    return rankAt(foldedName, foldedQuery, at, canBeginWord(foldedQuery));
}

QList<LaunchItem> AppSearch::ranked(QStringView foldedQuery, const SearchCandidates& candidates)
{
    const bool wordsCount = canBeginWord(foldedQuery);
    // The matches of each rank, by position, in candidate order.
    std::array<std::vector<qsizetype>, 3> matches;
    candidates.forEachHolding(foldedQuery, [&](qsizetype index, qsizetype at) {
        matches[rankAt(candidates.foldedName(index), foldedQuery, at, wordsCount)].push_back(index);
    });
    QList<LaunchItem> found;
    found.reserve(qsizetype(matches[NameBegins].size() + matches[WordBegins].size() + matches[Contains].size()));
    for (const std::vector<qsizetype>& ofRank : matches) {
        for (qsizetype index : ofRank)
            found.append(candidates.item(index));
    }
    return found;
}

QList<LaunchItem> AppSearch::ranked(QStringView foldedQuery, const QList<LaunchItem>& candidates,
                                    const FoldedNames& names)
{
    return ranked(foldedQuery, SearchCandidates::of(candidates, names));
}
