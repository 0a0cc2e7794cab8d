#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The rows of the host Launchpad's layout database that the import needs,
// read in one pass per table from a read-only connection.
struct LaunchpadDatabase {
    // One node of the layout tree.
    struct Item {
        qint64 id = 0;  // the row id
        QString uuid;
        int type = 0;
        qint64 parent = 0;
        int ordering = 0;
    };

    QList<Item> items;             // in row order
    QHash<qint64, QString> bundleIDs;  // by app item id
    QHash<qint64, QString> titles;     // by folder item id

    // None when the file cannot be opened read-only. A table that cannot be
    // queried (a file that is not a database, a missing table) reads as empty.
    // The file is never written, and the connection is closed before this returns.
    static std::optional<LaunchpadDatabase> read(const QString& path);
};
