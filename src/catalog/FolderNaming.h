#pragma once

#include "LaunchItem.h"

#include <QString>
#include <QStringList>

// The name offered for a new folder of some apps.
class FolderNaming {
public:
    // The category most of the installed apps share (on a tie, the one met
    // first in the given order), else "Folder".
    static QString suggestedName(const QStringList& keys, const InstalledApps& installed);
};
