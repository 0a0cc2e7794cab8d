/*
 * Scores the candidates, drops the low ones, then sorts and cuts the rest before building the
 * entry. The folder's keys and the displayed items are filled in one loop, so both hold the same
 * apps in the same order.
 */
#include "MostUsedFolder.h"

#include "DisplayedEntries.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

struct Scored {
    MostUsedFolder::Candidate candidate;
    double score;
};

} // namespace

std::optional<LaunchEntry> MostUsedFolder::make(const QList<Candidate>& candidates, const Score& score,
                                                const QHash<QString, QString>& renames)
{
    QList<Scored> scored;
    for (const Candidate& candidate : candidates) {
        // A NaN score fails this comparison too, which keeps the sort below on a valid ordering.
        if (const double value = score(candidate); value > threshold)
            scored.append({candidate, value});
    }
    // Counted before the cut: three apps above 0.05 give no folder, and fifteen give a folder of
    // twelve.
    if (scored.size() < smallest)
        return std::nullopt;
    // Equal scores fall back to key order, so the cut at the twelfth place is stable.
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.score != b.score ? a.score > b.score : a.candidate.key < b.candidate.key;
    });
    scored.resize(std::min(scored.size(), largest));

    LaunchFolder folder{id, title(), {}};
    QList<LaunchItem> items;
    for (const Scored& entry : scored) {
        folder.apps.append(entry.candidate.key);
        items.append(DisplayedEntries::displayed(*entry.candidate.item, entry.candidate.key, renames));
    }
    return LaunchEntry::folder(folder, items);
}

QString MostUsedFolder::title()
{
    return QCoreApplication::translate("LaunchStore", "Most Used");
}
