#pragma once

#include <QList>
#include <QString>

// An entry of a folder with its kind as the folder's listing tells it, so
// that a walk over thousands of entries looks at none of them on its own:
// only a link is followed, to learn what it leads to.
struct FolderEntry {
    QString name;
    // A folder, or a link to one.
    bool isFolder = false;
    bool isLink = false;

    // Every entry of the folder but "." and "..", in the listing's order;
    // none when the folder cannot be read.
    static QList<FolderEntry> list(const QString& folder);
};
