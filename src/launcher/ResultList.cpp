/*
 * Chooses between the store's arranged layout and a search list gathered section by section. The
 * order of the appends is the order of the rows, and each call builds the list afresh from its
 * arguments, with no state kept between calls.
 */
#include "ResultList.h"

#include "LaunchSettings.h"
#include "LaunchStore.h"

namespace ResultList {

QList<LaunchEntry> entries(const QString& query, bool searching, const LaunchStore& store,
                           const LaunchSettings& settings, const QList<SearchShortcut>& files)
{
    if (!searching)
        return store.presented(settings.sortMode(), settings.sortAscending());

    QList<LaunchItem> apps = store.search(query, settings.showHiddenInSearch());
    const QList<SearchShortcut> panes = SmartSearch::settings(query);
    QList<LaunchEntry> list;
    // Room for every row at once: thousands of results are not copied again.
    list.reserve(apps.size() + panes.size() + files.size() + 1);
    // A non-const reference lets each app be moved into its entry, so apps must not be read after
    // this loop.
    for (LaunchItem& app : apps)
        list.append(LaunchEntry::app(std::move(app)));
    for (const SearchShortcut& pane : panes)
        list.append(LaunchEntry::shortcut(pane));
    if (settings.searchFiles()) {
        for (const SearchShortcut& file : files)
            list.append(LaunchEntry::shortcut(file));
    }
    if (settings.webSearch()) {
        // A query may yield no web shortcut, and then no row is added even with the setting on.
        if (const auto web = SmartSearch::web(query))
            list.append(LaunchEntry::shortcut(*web));
    }
    return list;
}

std::optional<SmartSearch::Answer> answer(const QString& query, bool searching)
{
    if (!searching)
        return std::nullopt;
    return SmartSearch::answer(query);
}

} // namespace ResultList
