#pragma once

#include "ImportedEntry.h"
#include "LaunchItem.h"
#include "LaunchState.h"

#include <QHash>
#include <QList>
#include <QUuid>

// A Launchpad layout turned into this launcher's order and folders: entries
// are matched to the installed apps by bundle id, and what matches nothing
// is left out.
struct ImportedLayout {
    QList<LaunchState::Ref> order;
    QHash<QUuid, LaunchFolder> folders;

    // Each matched folder gets a new random id. A folder matching one app
    // stays a folder here; the commit's folder rules dissolve it.
    static ImportedLayout build(const QList<ImportedEntry>& entries, const InstalledApps& installed);

    // Bundle id to app key; of two apps with one bundle id, the one whose key
    // sorts first keeps it.
    static QHash<QString, QString> keysByBundleID(const InstalledApps& installed);
};
