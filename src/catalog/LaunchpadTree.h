#pragma once

#include "ImportedEntry.h"
#include "LaunchpadDatabase.h"

#include <QList>
#include <optional>

// Rebuilds the host Launchpad's layout tree from its rows and flattens its
// pages into imported entries, the first page's entries first.
namespace LaunchpadTree {

enum Type { root = 1, folder = 2, page = 3, app = 4 };

// None when the rows have no root.
std::optional<QList<ImportedEntry>> entries(const LaunchpadDatabase& database);

} // namespace LaunchpadTree
