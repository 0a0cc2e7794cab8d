/*
 * Picks the key for the chosen mode and sorts its own copy of the list by it; both date modes
 * share one comparison that copes with missing dates.
 */
#include "AppSort.h"

#include "NameOrder.h"

#include <algorithm>

namespace {

// nullopt stands for the distant past.
bool earlier(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    // Nothing comes before a missing date, not even another one, so two missing dates count as
    // equal and the order stays strict, as std::stable_sort requires.
    if (!b)
        return false;
    return !a || *a < *b;
}

template <typename DateOf>
void sortByDate(QList<LaunchItem>& apps, DateOf dateOf)
{
    std::stable_sort(apps.begin(), apps.end(),
                     [&dateOf](const LaunchItem& a, const LaunchItem& b) { return earlier(dateOf(a), dateOf(b)); });
}

} // namespace

QList<LaunchItem> AppSort::sorted(QList<LaunchItem> apps, SortMode mode, bool ascending)
{
    switch (mode) {
    case SortMode::custom:
        return apps;
    case SortMode::name:
        NameOrder::sort(apps, [](const LaunchItem& item) { return item.name; });
        break;
    case SortMode::dateAdded:
        sortByDate(apps, [](const LaunchItem& item) { return item.added; });
        break;
    case SortMode::lastOpened:
        sortByDate(apps, [](const LaunchItem& item) { return item.lastUsed; });
        break;
    }
    // Custom order has returned by now, so the direction does not affect it.
    if (!ascending)
        std::reverse(apps.begin(), apps.end());
    return apps;
}
