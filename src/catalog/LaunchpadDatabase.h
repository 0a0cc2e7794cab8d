#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <chrono>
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

    // What a read may take. A real layout holds a few thousand rows and reads
    // in milliseconds; a damaged or hostile file (a table that is a view
    // recursing without end) is given up on.
    struct Limits {
        qint64 fileBytes = 256 * 1024 * 1024;
        qsizetype rowsPerTable = 100'000;
        std::chrono::milliseconds time{5000};
    };

    // None when the file cannot be copied or opened read-only, or when a
    // table holds more rows or the whole read takes longer than the limits
    // allow. A table that cannot be queried (a file that is not a database, a
    // missing table) reads as empty. The file is never written, and the
    // connection is closed before this returns.
    static std::optional<LaunchpadDatabase> read(const QString& path);
    static std::optional<LaunchpadDatabase> read(const QString& path, const Limits& limits);
};
