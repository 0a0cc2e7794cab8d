#include "MostUsedFolder.h"

#include "DisplayedEntries.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

struct Scored {
    LaunchItem item;
    double score;
};

} // namespace

std::optional<LaunchEntry> MostUsedFolder::make(const QList<LaunchItem>& candidates, const Score& score,
                                                const QHash<QString, QString>& renames)
{
    QList<Scored> scored;
    for (const LaunchItem& item : candidates) {
        if (const double value = score(item); value > threshold)
            scored.append({item, value});
    }
    if (scored.size() < smallest)
        return std::nullopt;
    // Equal scores fall back to key order, so the cut at the twelfth place is stable.
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.score != b.score ? a.score > b.score : a.item.key() < b.item.key();
    });
    scored.resize(std::min(scored.size(), largest));

    LaunchFolder folder{id, title(), {}};
    QList<LaunchItem> items;
    for (const Scored& entry : scored) {
        folder.apps.append(entry.item.key());
        items.append(DisplayedEntries::displayed(entry.item, renames));
    }
    return LaunchEntry::folder(folder, items);
}

QString MostUsedFolder::title()
{
    return QCoreApplication::translate("LaunchStore", "Most Used");
}
