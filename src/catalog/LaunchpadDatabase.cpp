#include "LaunchpadDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace {

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

QString text(sqlite3_stmt* row, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(row, column)) : QString();
}

// Runs a fixed query and hands each row to the reader; a query that does not
// prepare reads no rows.
template <typename RowReader>
void forEachRow(sqlite3* connection, const char* query, RowReader&& readRow)
{
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(connection, query, -1, &prepared, nullptr);
    const Statement statement(prepared);
    if (result != SQLITE_OK || !statement)
        return;
    while (sqlite3_step(statement.get()) == SQLITE_ROW)
        readRow(statement.get());
}

QHash<qint64, QString> textByItem(sqlite3* connection, const char* query)
{
    QHash<qint64, QString> values;
    forEachRow(connection, query, [&values](sqlite3_stmt* row) {
        values.insert(sqlite3_column_int64(row, 0), text(row, 1));
    });
    return values;
}

} // namespace

std::optional<LaunchpadDatabase> LaunchpadDatabase::read(const QString& path)
{
    // The host keeps the database in write-ahead-log mode, where even a
    // read-only connection leaves "-wal" and "-shm" files beside it: read a
    // private copy, with its log when there is one, instead.
    const QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("layout.db"));
    if (!copyFolder.isValid() || !QFile::copy(path, copy))
        return std::nullopt;
    const QString log = path + QStringLiteral("-wal");
    if (QFile::exists(log) && !QFile::copy(log, copy + QStringLiteral("-wal")))
        return std::nullopt;

    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(copy).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // A failed open may still hand back a connection, which must be closed too.
    const Connection connection(opened);
    if (result != SQLITE_OK || !connection)
        return std::nullopt;

    LaunchpadDatabase database;
    forEachRow(connection.get(), "SELECT rowid, uuid, type, parent_id, ordering FROM items",
               [&database](sqlite3_stmt* row) {
                   database.items.append(Item{sqlite3_column_int64(row, 0), text(row, 1), sqlite3_column_int(row, 2),
                                              sqlite3_column_int64(row, 3), sqlite3_column_int(row, 4)});
               });
    database.bundleIDs = textByItem(connection.get(), "SELECT item_id, bundleid FROM apps");
    database.titles = textByItem(connection.get(), "SELECT item_id, title FROM groups");
    return database;
}
