/*
 * Checks LaunchpadImporter on database files written into a temporary home. A test states its rows
 * as compact text, database() turns them into a fixture, writeTo() puts that on disk, and
 * describe() turns the result of the read back into text to compare. The cases cover how the tree
 * of items becomes a flat list of apps and folders, which files count as unreadable, where the
 * database is looked for, and that reading changes nothing beside or inside it.
 */
#include "FileContents.h"
#include "LaunchpadDatabase.h"
#include "LaunchpadDatabaseFixture.h"
#include "LaunchpadImporter.h"
#include "SpecialFileFixture.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Rows written as short text, separated by ";":
//   items "id type parent ordering [uuid]", apps and groups "id=text",
//   where "id=~" stores NULL and "id=" an empty text.
LaunchpadDatabaseFixture database(const QString& items, const QString& apps = {}, const QString& groups = {})
{
    LaunchpadDatabaseFixture fixture;
    for (const QString& row : items.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Rows after a "; " start with a space. Dropping empty parts keeps the id as the first
        // field.
        const QStringList fields = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The first four fields must be present, as they are indexed directly. value(4) gives a
        // null string when a row has no uuid instead of running past the end.
        fixture.item(fields[0].toLongLong(), fields[1].toInt(), fields[2].toLongLong(), fields[3].toInt(),
                     fields.value(4));
    }
    // NULL and empty text are kept apart here so that a case can store either one; an id that
    // isn't listed gets no row at all, which is a third situation the reader has to tell apart.
    const auto text = [](const QString& row) {
        const QString value = row.section(QLatin1Char('='), 1);
        return value == QLatin1String("~") ? std::nullopt : std::optional<QString>(value);
    };
    for (const QString& row : apps.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fixture.app(row.section(QLatin1Char('='), 0, 0).trimmed().toLongLong(), text(row));
    for (const QString& row : groups.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fixture.group(row.section(QLatin1Char('='), 0, 0).trimmed().toLongLong(), text(row));
    return fixture;
}

// "com.a Games[com.b,com.c]"; a failure as "notFound" or "unreadable".
QString describe(const LaunchpadImporter::Result& result)
{
    // std::get throws when the result holds a Failure, so that case has to leave first.
    if (const auto* failure = std::get_if<LaunchpadImporter::Failure>(&result))
        return *failure == LaunchpadImporter::Failure::notFound ? QStringLiteral("notFound")
                                                                : QStringLiteral("unreadable");
    QStringList tokens;
    for (const ImportedEntry& entry : std::get<QList<ImportedEntry>>(result)) {
        if (const auto* app = entry.asApp())
            tokens.append(app->bundleID);
        else if (const auto* folder = entry.asFolder())
            tokens.append(folder->name + QLatin1Char('[') + folder->bundleIDs.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    return tokens.join(QLatin1Char(' '));
}

// Item 1 is a root (type 1) and item 2 its first page (type 3); the cases add folders as type 2
// and apps as type 4. The closing ";" lets further rows be appended directly.
const QString rootAndPage = QStringLiteral("1 1 0 0 ROOTPAGE; 2 3 1 0;");

} // namespace

class TestLaunchpadImporter : public QObject {
    Q_OBJECT

private slots:
    void readsTheLayoutTree_data()
    {
        QTest::addColumn<LaunchpadDatabaseFixture>("fixture");
        QTest::addColumn<QString>("expected");

        // Page 2 holds app 10 and folder 11, page 3 holds app 20. The folder has two pages of its
        // own, 12 with b and c and 15 with d, which are joined in order to b, c, d; com.e follows
        // because its page comes second.
        QTest::newRow("pages follow one another, folders gather their pages")
            << database(rootAndPage + "3 3 1 1; 10 4 2 0; 11 2 2 1; 12 3 11 0; 13 4 12 0; 14 4 12 1;"
                                      "15 3 11 1; 16 4 15 0; 20 4 3 0",
                        "10=com.a; 13=com.b; 14=com.c; 16=com.d; 20=com.e", "11=Games")
            << "com.a Games[com.b,com.c,com.d] com.e";
        // Item 5 wins by its uuid, although item 1 comes earlier and has two pages against one.
        QTest::newRow("the item marked ROOTPAGE is the root")
            << database("1 1 0 0; 2 3 1 0; 3 4 2 0; 4 3 1 1; 5 1 0 0 ROOTPAGE; 6 3 5 0; 7 4 6 0",
                        "3=com.other; 7=com.root")
            << "com.root";
        // Root 1 has one page, roots 2 and 3 have three each. The tie goes to the earlier one, so
        // com.two is read.
        QTest::newRow("else the first root with the most children")
            << database("1 1 0 0; 2 1 0 1; 3 1 0 2; 10 3 1 0; 20 3 2 0; 21 3 2 1; 22 3 2 2;"
                        "30 3 3 0; 31 3 3 1; 32 3 3 2; 101 4 10 0; 201 4 20 0; 301 4 30 0",
                        "101=com.one; 201=com.two; 301=com.three")
            << "com.two";
        // Orderings run -1, 0, 1, 1, 2, giving items 14, 11, 12, 13, 10. A negative ordering is
        // valid and sorts first; 12 stays before 13 because its row comes first.
        QTest::newRow("siblings by ordering, equal orderings in row order")
            << database(rootAndPage + "10 4 2 2; 11 4 2 0; 12 4 2 1; 13 4 2 1; 14 4 2 -1",
                        "10=com.c; 11=com.a; 12=com.b1; 13=com.b2; 14=com.first")
            << "com.first com.a com.b1 com.b2 com.c";
        // Folder 10 has no groups row and gets the name "Folder", while an empty text (20) and
        // NULL (40) both give an empty name. Folder 30 has an empty page and folder 50 no page at
        // all; both are kept without apps.
        QTest::newRow("folder names and empty folders")
            << database(rootAndPage + "10 2 2 0; 11 3 10 0; 12 4 11 0; 20 2 2 1; 21 3 20 0; 22 4 21 0;"
                                      "30 2 2 2; 31 3 30 0; 40 2 2 3; 41 3 40 0; 42 4 41 0; 50 2 2 4",
                        "12=com.a; 22=com.b; 42=com.d", "20=; 30=Empty; 40=~; 50=Bare")
            << "Folder[com.a] [com.b] Empty[] [com.d] Bare[]";
        // On a page an app is dropped when its id is empty (10), NULL (12) or has no row (11).
        // Inside a folder the empty id of 22 is kept as an empty entry, and only 23, which has no
        // row, is dropped.
        QTest::newRow("apps without a bundle id")
            << database(rootAndPage + "10 4 2 0; 11 4 2 1; 12 4 2 2; 13 4 2 3;"
                                      "20 2 2 4; 21 3 20 0; 22 4 21 0; 23 4 21 1; 24 4 21 2",
                        "10=; 12=~; 13=com.kept; 22=; 24=com.in")
            << "com.kept Folder[,com.in]";
        // Left out are folder 10 and app 13 directly under the root, item 14 of another type, app
        // 16 directly in the folder instead of on its page, and folder 18 nested in a folder along
        // with its app 20. Only app 21 sits where an app is expected.
        QTest::newRow("only apps and folders on pages, only apps on folder pages")
            << database(rootAndPage + "10 2 1 1; 11 3 10 0; 12 4 11 0; 13 4 1 2; 14 5 2 0; 15 2 2 1;"
                                      "16 4 15 0; 17 3 15 1; 18 2 17 0; 19 3 18 0; 20 4 19 0; 21 4 17 1",
                        "12=com.underroot; 13=com.looseonroot; 16=com.offpage; 20=com.nested; 21=com.infolder",
                        "15=Tools; 18=Inner")
            << "Tools[com.infolder]";
        // Without the table no app has a bundle id, so com.a goes from the page and com.b from the
        // folder, but the folder itself stays.
        QTest::newRow("no apps table: no app entries, empty folders")
            << database(rootAndPage + "10 4 2 0; 11 2 2 1; 12 3 11 0; 13 4 12 0", "10=com.a; 13=com.b", "11=Games")
                   .without("apps")
            << "Games[]";
        // The stored name "Games" goes with its table, which leaves the same default as a folder
        // that has no groups row.
        QTest::newRow("no groups table: every folder is named Folder")
            << database(rootAndPage + "10 4 2 0; 11 2 2 1; 12 3 11 0; 13 4 12 0", "10=com.a; 13=com.b", "11=Games")
                   .without("groups")
            << "com.a Folder[com.b]";
    }

    void readsTheLayoutTree()
    {
        QFETCH(LaunchpadDatabaseFixture, fixture);
        QFETCH(QString, expected);
        TempHome home;
        const QString path = home.root() + "/db";
        QVERIFY(fixture.writeTo(path));
        QCOMPARE(describe(LaunchpadImporter::readDatabase(path)), expected);
    }

    void unusableDatabaseIsUnreadable_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("table");  // left out
        QTest::addColumn<QByteArray>("bytes");  // written instead of a database when set

        QTest::newRow("empty items table") << QString() << QString() << QByteArray();
        QTest::newRow("no items table") << QString() << "items" << QByteArray();
        // The page has no parent, but only an item of the root type can start the tree.
        QTest::newRow("no root") << "2 3 0 0; 3 4 2 0" << QString() << QByteArray();
        QTest::newRow("not a database") << QString() << QString() << QByteArray("not a database, just text\n");
    }

    void unusableDatabaseIsUnreadable()
    {
        QFETCH(QString, items);
        QFETCH(QString, table);
        QFETCH(QByteArray, bytes);
        TempHome home;
        const QString path = home.root() + "/db";
        // Item 3 gets a bundle id so that the rootless case holds a readable app, which would turn
        // up in the result if the page were taken for a root.
        LaunchpadDatabaseFixture fixture = database(items, "3=com.a");
        if (!table.isEmpty())
            fixture.without(table);
        QVERIFY(fixture.writeTo(path));
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        QCOMPARE(describe(LaunchpadImporter::readDatabase(path)), "unreadable");
        QCOMPARE(LaunchpadImporter::description(LaunchpadImporter::Failure::unreadable),
                 "The Launchpad layout couldn't be read.");
    }

    // A hostile file is given up on within bounds of rows and time, with the
    // usual message: nothing grows or runs without end.
    void hostileDatabaseIsGivenUpOn_data()
    {
        QTest::addColumn<QString>("view");  // in place of the items table
        QTest::addColumn<SpecialFileFixture::Kind>("special");  // in place of the file, when the view is empty
        // Only fills the column: rows that use it have a view, and make() is called just for rows
        // without one.
        const SpecialFileFixture::Kind none = SpecialFileFixture::Kind::folder;
        // Each row looks like a valid root and the rows never run out, so a limit has to end the
        // read.
        QTest::newRow("items a view recursing without end")
            << "CREATE VIEW items AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
               "SELECT n AS rowid, 'ROOTPAGE' AS uuid, 1 AS type, 0 AS parent_id, n AS ordering FROM r"
            << none;
        // n starts at 1 and only grows, so the filter never lets a row through. A limit on rows
        // has nothing to count here, and the time limit must end the query.
        QTest::newRow("items a view that never yields a row")
            << "CREATE VIEW items AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
               "SELECT n AS rowid, '' AS uuid, 1 AS type, 0 AS parent_id, 0 AS ordering FROM r WHERE n < 0"
            << none;
        // Opening a FIFO for reading blocks until something opens it for writing, and /dev/zero
        // delivers bytes without end, so neither can simply be read to its end.
        QTest::newRow("a FIFO") << QString() << SpecialFileFixture::Kind::fifo;
        QTest::newRow("a link to /dev/zero") << QString() << SpecialFileFixture::Kind::zeroDevice;
    }

    void hostileDatabaseIsGivenUpOn()
    {
        QFETCH(QString, view);
        QFETCH(SpecialFileFixture::Kind, special);
        TempHome home;
        const QString path = home.root() + "/db";
        if (view.isEmpty())
            SpecialFileFixture::make(special, path);
        else
            QVERIFY(database({}).without("items").statement(view).writeTo(path));

        LaunchpadDatabase::Limits limits;
        limits.time = std::chrono::milliseconds(500);
        // The lambda shares ownership of the result and copies the path and limits, so these stay
        // valid even if the read outlasts this function.
        auto read = std::make_shared<std::optional<LaunchpadDatabase>>();
        QVERIFY(SpecialFileFixture::finishesWithin([read, path, limits] { *read = LaunchpadDatabase::read(path, limits); }));
        QVERIFY(!*read);
        // This read has no guard around it. It comes after the guarded one because a failed
        // QVERIFY above leaves the test before a hang could happen here.
        QCOMPARE(describe(LaunchpadImporter::readDatabase(path)), "unreadable");
    }

    void noDatabaseIsNotFound()
    {
        TempHome home;
        // The folder exists but is empty, so finding the folder alone must not count as finding a
        // database.
        QDir().mkpath(home.paths().userLibrary + "/Application Support/Dock");
        QCOMPARE(describe(LaunchpadImporter::read(home.paths())), "notFound");
        QCOMPARE(LaunchpadImporter::databaseURL(home.paths(), home.root() + "/darwin"), std::nullopt);
        QCOMPARE(LaunchpadImporter::description(LaunchpadImporter::Failure::notFound),
                 "No Launchpad layout was found on this Mac.");
    }

    // In the Dock folder a.db is chosen over b.db, and A.DB is passed over because the suffix is
    // compared with its case. A per-user database wins over both, but only once its file exists:
    // the same call gives a.db before it is written and perUser after.
    void findsTheDatabase()
    {
        TempHome home;
        const QString dock = TempHome::makeFolder(home.paths().userLibrary + "/Application Support/Dock");
        for (const char* name : {"b.db", "A.DB", "notes.txt", "a.db", "c.db-wal"})
            QVERIFY(database(rootAndPage).writeTo(dock + "/" + name));
        const QString darwin = home.root() + "/darwin";
        const QString perUser = darwin + "/com.apple.dock.launchpad/db/db";

        QCOMPARE(LaunchpadImporter::databaseURL(home.paths(), std::nullopt), dock + "/a.db");
        QCOMPARE(LaunchpadImporter::databaseURL(home.paths(), darwin), dock + "/a.db");
        QVERIFY(database(rootAndPage).writeTo(perUser));
        QCOMPARE(LaunchpadImporter::databaseURL(home.paths(), darwin), perUser);
    }

    void readingLeavesTheDatabaseAsItWas_data()
    {
        QTest::addColumn<bool>("liveLog");
        QTest::newRow("rollback journal") << false;
        // The host's own mode: rows still in the log are read, and no
        // "-shm" or other file appears beside it.
        QTest::newRow("write-ahead log") << true;
    }

    void readingLeavesTheDatabaseAsItWas()
    {
        QFETCH(bool, liveLog);
        TempHome home;
        const QString dock = TempHome::makeFolder(home.paths().userLibrary + "/Application Support/Dock");
        const QString path = dock + "/launchpad.db";
        LaunchpadDatabaseFixture fixture = database(rootAndPage + "10 4 2 0", "10=com.a");
        if (liveLog)
            fixture.liveLog();
        QVERIFY(fixture.writeTo(path));
        const QByteArray before = FileContents::read(path);
        const QStringList filesBefore = QDir(dock).entryList(QDir::Files | QDir::Hidden);
        // Makes sure the case is what it claims to be: a log lies beside the database in the
        // write-ahead case and only there.
        QCOMPARE(filesBefore.contains("launchpad.db-wal"), liveLog);

        QCOMPARE(describe(LaunchpadImporter::read(home.paths())), "com.a");
        // The bytes would change if reading folded the log into the database, and the file list,
        // hidden files included, would change if a helper file were left behind.
        QCOMPARE(FileContents::read(path), before);
        QCOMPARE(QDir(dock).entryList(QDir::Files | QDir::Hidden), filesBefore);
    }
};

QTEST_GUILESS_MAIN(TestLaunchpadImporter)
#include "tst_LaunchpadImporter.moc"
