#pragma once

#include "LaunchItem.h"
#include "LaunchState.h"

#include <QList>
#include <QSet>
#include <QString>

// How a stored layout meets the apps that are really there. A layout may name
// apps that are gone, folders that do not exist or one app twice; these
// functions turn any of that into one consistent order without changing the
// layout itself.
class LayoutReconciliation {
public:
    // The stored order with missing folders and apps left out, an app kept
    // only where it first stands (and not loose while a folder holds it),
    // folders the order forgot appended, then every unplaced installed app in
    // name order. A folder named twice stays twice; the commit removes that.
    static QList<LaunchState::Ref> currentOrder(const LaunchState& state, const InstalledApps& installed,
                                                const QSet<QString>& foreign);

    // The keys the layout names (loose or in folders) that no installed app has.
    static QSet<QString> foreignKeys(const LaunchState& state, const InstalledApps& installed);

    // Every key listed in some folder of the layout.
    static QSet<QString> keysInFolders(const LaunchState& state);

    // The layout's folders in a fixed order (by name, then id), for the places
    // where a hash's order would otherwise leak into the result.
    static QList<LaunchFolder> foldersInFixedOrder(const LaunchState& state);
    // Any folders in that same order.
    static QList<LaunchFolder> inFixedOrder(QList<LaunchFolder> folders);
};
