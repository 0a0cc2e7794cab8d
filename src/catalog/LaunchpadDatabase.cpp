#include "LaunchpadDatabase.h"

#include "AtomicFile.h"
#include "BoundedFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcImport, "com.zelo.launch.import")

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

// Copies a file from outside through the bounded reader: the database and its
// log may be anything, a FIFO or a link to a device included.
bool copyBounded(const QString& from, const QString& to, qint64 limit)
{
    QString error;
    const std::optional<QByteArray> bytes = BoundedFile::read(from, limit, &error);
    if (!bytes) {
        qCWarning(lcImport) << "Launchpad database" << from << "not read:" << error;
        return false;
    }
    return AtomicFile::write(to, *bytes);
}

// The queries of one read, held to the read's limits.
class Reader {
public:
    Reader(sqlite3* connection, const LaunchpadDatabase::Limits& limits)
        : m_connection(connection)
        , m_limits(limits)
        , m_deadline(limits.time)
    {
        // Checked every thousand steps of the query engine: a query that runs
        // past the deadline is interrupted, whether it yields rows or not.
        sqlite3_progress_handler(connection, 1000, &Reader::pastDeadline, this);
    }

    ~Reader() { sqlite3_progress_handler(m_connection, 0, nullptr, nullptr); }

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Runs a fixed query and hands each row to the reader; a query that does
    // not prepare reads no rows. False once a limit was passed.
    template <typename RowReader>
    bool forEachRow(const char* query, RowReader&& readRow)
    {
        sqlite3_stmt* prepared = nullptr;
        const int result = sqlite3_prepare_v2(m_connection, query, -1, &prepared, nullptr);
        const Statement statement(prepared);
        if (result != SQLITE_OK || !statement)
            return !m_timedOut;
        qsizetype rows = 0;
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            if (++rows > m_limits.rowsPerTable) {
                qCWarning(lcImport) << "Launchpad database given up on: more than" << m_limits.rowsPerTable
                                    << "rows in" << query;
                return false;
            }
            readRow(statement.get());
        }
        if (m_timedOut)
            qCWarning(lcImport) << "Launchpad database given up on: reading took more than" << m_limits.time.count()
                                << "ms, at" << query;
        return !m_timedOut;
    }

    bool textByItem(const char* query, QHash<qint64, QString>& values)
    {
        return forEachRow(query, [&values](sqlite3_stmt* row) { values.insert(sqlite3_column_int64(row, 0), text(row, 1)); });
    }

private:
    static int pastDeadline(void* context)
    {
        auto* reader = static_cast<Reader*>(context);
        reader->m_timedOut = reader->m_timedOut || reader->m_deadline.hasExpired();
        return reader->m_timedOut ? 1 : 0;
    }

    sqlite3* m_connection;
    const LaunchpadDatabase::Limits& m_limits;
    QDeadlineTimer m_deadline;
    bool m_timedOut = false;
};

} // namespace

std::optional<LaunchpadDatabase> LaunchpadDatabase::read(const QString& path)
{
    return read(path, Limits());
}

std::optional<LaunchpadDatabase> LaunchpadDatabase::read(const QString& path, const Limits& limits)
{
    // The host keeps the database in write-ahead-log mode, where even a
    // read-only connection leaves "-wal" and "-shm" files beside it: read a
    // private copy, with its log when there is one, instead.
    const QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("layout.db"));
    if (!copyFolder.isValid() || !copyBounded(path, copy, limits.fileBytes))
        return std::nullopt;
    const QString log = path + QStringLiteral("-wal");
    if (QFileInfo::exists(log) && !copyBounded(log, copy + QStringLiteral("-wal"), limits.fileBytes))
        return std::nullopt;

    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(copy).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // A failed open may still hand back a connection, which must be closed too.
    const Connection connection(opened);
    if (result != SQLITE_OK || !connection)
        return std::nullopt;

    LaunchpadDatabase database;
    Reader reader(connection.get(), limits);
    const bool whole =
        reader.forEachRow("SELECT rowid, uuid, type, parent_id, ordering FROM items",
                          [&database](sqlite3_stmt* row) {
                              database.items.append(Item{sqlite3_column_int64(row, 0), text(row, 1),
                                                         sqlite3_column_int(row, 2), sqlite3_column_int64(row, 3),
                                                         sqlite3_column_int(row, 4)});
                          })
        && reader.textByItem("SELECT item_id, bundleid FROM apps", database.bundleIDs)
        && reader.textByItem("SELECT item_id, title FROM groups", database.titles);
    if (!whole)
        return std::nullopt;
    return database;
}
