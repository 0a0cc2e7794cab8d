#pragma once

#include "LaunchItem.h"
#include "LaunchState.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

// A whole new top level and set of folders, as the arrangements make it from
// a list of apps. Folders get new random ids; a folder of a single app is
// left for the commit's folder rules to dissolve in place.
struct LayoutArrangement {
    struct DefaultFolderNames {
        QString utilities;
        QString other;
        QString games;
    };

    QList<LaunchState::Ref> order;
    QHash<QUuid, LaunchFolder> folders;

    // The main system apps, the Utilities, Other and Games folders, then the
    // other apps; each group in name order of the names the apps carry.
    static LayoutArrangement byDefault(const QList<LaunchItem>& apps, const DefaultFolderNames& names,
                                       const QString& systemRoot);

    // One folder, named after the category, for each category of two or more
    // apps, in plain text order of the titles; then every other app loose.
    // Apps are ordered by the names they carry.
    static LayoutArrangement byCategory(const QList<LaunchItem>& apps);

    // The layout with this order and these folders in place of its own;
    // custom names, hidden apps and extra folders stay.
    LaunchState appliedTo(LaunchState state) const;

private:
    void appendApps(const QList<LaunchItem>& apps);
    void appendFolder(const QString& name, const QList<LaunchItem>& apps);
};
