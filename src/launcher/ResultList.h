#pragma once

#include "LaunchEntry.h"
#include "SearchShortcut.h"
#include "SmartSearch.h"

#include <QList>
#include <QString>
#include <optional>

class LaunchSettings;
class LaunchStore;

// What the screen lists: the arranged layout, or while searching the
// matching apps, then at most four settings panes, then the files found so
// far (when file search is on), then the web row (when web search is on).
namespace ResultList {

QList<LaunchEntry> entries(const QString& query, bool searching, const LaunchStore& store,
                           const LaunchSettings& settings, const QList<SearchShortcut>& files);

// The instant answer of a search; none outside one.
std::optional<SmartSearch::Answer> answer(const QString& query, bool searching);

} // namespace ResultList
