#include "ResultList.h"

#include "LaunchSettings.h"
#include "LaunchStore.h"

namespace ResultList {

QList<LaunchEntry> entries(const QString& query, bool searching, const LaunchStore& store,
                           const LaunchSettings& settings, const QList<SearchShortcut>& files)
{
    if (!searching)
        return store.presented(settings.sortMode(), settings.sortAscending());

    QList<LaunchEntry> list;
    for (const LaunchItem& app : store.search(query, settings.showHiddenInSearch()))
        list.append(LaunchEntry::app(app));
    for (const SearchShortcut& pane : SmartSearch::settings(query))
        list.append(LaunchEntry::shortcut(pane));
    if (settings.searchFiles()) {
        for (const SearchShortcut& file : files)
            list.append(LaunchEntry::shortcut(file));
    }
    if (settings.webSearch()) {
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
