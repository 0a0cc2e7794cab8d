#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// The desktop's list of recently used files (an XBEL file that file choosers
// and editors keep), read as the last-used date of each local path.
class RecentlyUsedList {
public:
    // A missing or unreadable file gives an empty list.
    static QHash<QString, QDateTime> read(const QString& filePath);
    // Where the desktop keeps the list, under the user's data folder.
    static QString location(const QString& dataFolder);
};
