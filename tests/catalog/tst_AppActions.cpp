/*
 * Checks opening, revealing and adding apps to the Dock against a fake workspace that records the
 * requests. The Dock tests write a property list into a temporary home, run addToDock on a thread
 * pool until it is done, then read the file back and count the Dock restarts. They pin down both
 * what is added and what must stay untouched: other keys, existing tiles, exact stored values and
 * files that cannot be used.
 */
#include "AppActions.h"
#include "AppRecordFixture.h"
#include "BinaryPlistWriter.h"
#include "DockPreferences.h"
#include "FakeWorkspace.h"
#include "FileContents.h"
#include "PropertyList.h"
#include "PropertyListDocument.h"
#include "TempHome.h"

#include <QFile>
#include <QTest>
#include <QThreadPool>

namespace {

// Builds a tile just as addToDock is expected to write it. The tests compare whole maps, so a key
// more or less in the written tile fails them.
QVariantMap tile(const QString& url)
{
    const QVariantMap fileData{{QStringLiteral("_CFURLString"), url}, {QStringLiteral("_CFURLStringType"), qint64(15)}};
    return {{QStringLiteral("tile-type"), QStringLiteral("file-tile")},
            {QStringLiteral("tile-data"), QVariantMap{{QStringLiteral("file-data"), fileData}}}};
}

const QString mail = QStringLiteral("/Applications/Mail.app");
const QString notes = QStringLiteral("/Applications/Notes.app");
const QString myApp = QStringLiteral("/Applications/My App.app");

} // namespace

// QtTest runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus "_data". The helper sits in a plain private section so that it is not run as a test.
class TestAppActions : public QObject {
    Q_OBJECT

private:
    // Runs addToDock to its end; returns whether it wrote the list.
    bool addToDock(const QList<LaunchItem>& apps, const Paths& paths, FakeWorkspace& workspace)
    {
        QThreadPool pool;
        QFuture<bool> done = AppActions::addToDock(apps, paths, workspace, &pool);
        // Draining the pool first means that all work queued on it has ended before a test looks
        // at the file or the restart count.
        pool.waitForDone();
        return done.result();
    }

private slots:
    // Notes before Mail is not alphabetical, so a sorted result would fail. The empty call must
    // leave the count at two.
    void openStartsEachAppInOrder()
    {
        FakeWorkspace workspace;
        AppActions::open({appRecord(notes), appRecord(mail)}, workspace);
        QCOMPARE(workspace.opened, QStringList({notes, mail}));
        AppActions::open({}, workspace);
        QCOMPARE(workspace.opened.size(), 2);
    }

    // The fake keeps one list per request: two apps make a single entry, and an empty selection
    // still makes a request with an empty list.
    void showInFinderRevealsAllInOneRequest()
    {
        FakeWorkspace workspace;
        AppActions::showInFinder({appRecord(notes), appRecord(mail)}, workspace);
        AppActions::showInFinder({}, workspace);
        QCOMPARE(workspace.revealed, QList<QStringList>({{notes, mail}, {}}));
    }

    // The trailing slash marks a folder. A percent sign in the name is itself encoded, "100%" to
    // "100%25", and "é" becomes its two UTF-8 bytes, %C3%A9, while "&" stays as it is.
    void tileURLIsThePercentEncodedFolderURL()
    {
        QCOMPARE(DockPreferences::tileURL(appRecord(myApp)), QStringLiteral("file:///Applications/My%20App.app/"));
        QCOMPARE(DockPreferences::tileURL(appRecord(mail)), QStringLiteral("file:///Applications/Mail.app/"));
        QCOMPARE(DockPreferences::tileURL(appRecord(QStringLiteral("/Applications/Tool [Beta] #2 100%.app"))),
                 QStringLiteral("file:///Applications/Tool%20%5BBeta%5D%20%232%20100%25.app/"));
        QCOMPARE(DockPreferences::tileURL(appRecord(QStringLiteral("/Applications/Caf\u00e9 & Co.app"))),
                 QStringLiteral("file:///Applications/Caf%C3%A9%20&%20Co.app/"));
    }

    // Each row holds a domain before the call and the tile list expected after it. The call is the
    // same for every row: Notes, Mail, My App and Mail again.
    void addToDockAppendsMissingTiles_data()
    {
        QTest::addColumn<QVariantMap>("domain");
        QTest::addColumn<QVariantList>("expectedTiles");

        const QVariantMap brokenTile{{QStringLiteral("tile-type"), QStringLiteral("file-tile")},
                                     {QStringLiteral("tile-data"), QVariantMap{{QStringLiteral("label"), QStringLiteral("x")}}}};
        const QVariantMap spacer{{QStringLiteral("tile-type"), QStringLiteral("spacer-tile")}};
        const QString mailURL = QStringLiteral("file:///Applications/Mail.app/");
        const QString notesURL = QStringLiteral("file:///Applications/Notes.app/");
        const QString myAppURL = QStringLiteral("file:///Applications/My%20App.app/");

        // Notes is there already, so only Mail and My App follow, in the order asked. The spacer
        // has no URL and must keep its place, and the two unrelated keys must survive.
        QTest::newRow("one of three present")
            << QVariantMap{{QStringLiteral("persistent-apps"), QVariantList{spacer, tile(notesURL)}},
                           {QStringLiteral("tilesize"), 48.0},
                           {QStringLiteral("autohide"), true}}
            << QVariantList{spacer, tile(notesURL), tile(mailURL), tile(myAppURL)};
        QTest::newRow("no list yet") << QVariantMap{{QStringLiteral("tilesize"), 48.0}}
                                     << QVariantList{tile(notesURL), tile(mailURL), tile(myAppURL)};
        // The tiles stand in the reverse of the order asked, which shows that existing tiles are
        // not rearranged.
        QTest::newRow("all present")
            << QVariantMap{{QStringLiteral("persistent-apps"), QVariantList{tile(myAppURL), tile(mailURL), tile(notesURL)}}}
            << QVariantList{tile(myAppURL), tile(mailURL), tile(notesURL)};
        // With no URL to compare, the tile matches no app; it is kept, and all three apps are
        // added after it.
        QTest::newRow("tile without file data counts for nothing")
            << QVariantMap{{QStringLiteral("persistent-apps"), QVariantList{brokenTile}}}
            << QVariantList{brokenTile, tile(notesURL), tile(mailURL), tile(myAppURL)};
    }

    void addToDockAppendsMissingTiles()
    {
        QFETCH(QVariantMap, domain);
        QFETCH(QVariantList, expectedTiles);

        TempHome home;
        const QString file = DockPreferences::domainFile(home.paths());
        QVERIFY(PropertyList::writeFile(file, domain, PropertyList::Format::binary));
        FakeWorkspace workspace;

        // Mail is passed twice but expected once, so duplicates within one call are caught as well
        // as those already in the file.
        QVERIFY(addToDock({appRecord(notes), appRecord(mail), appRecord(myApp), appRecord(mail)}, home.paths(), workspace));
        // Only the tile list may differ from the input, so the whole domain is compared.
        QVariantMap expected = domain;
        expected.insert(QStringLiteral("persistent-apps"), expectedTiles);
        QCOMPARE(PropertyList::readFile(file).value_or(QVariant()).toMap(), expected);
        QVERIFY(FileContents::read(file).startsWith("bplist"));
        // One restart per call, not per app; the row where all tiles are present expects it too.
        QCOMPARE(workspace.dockRestarts.load(), 1);
    }

    // The domain is the Dock's: values the Qt tree cannot hold exactly (dates
    // far from 2001, fractions of a second, archiver references) stay as they were.
    void addToDockKeepsValuesItDoesNotTouch()
    {
        // Property list dates count seconds from the start of 2001 in UTC: 36890 days back is
        // -3187296000.
        const double early = -3187296000.0;    // 1900-01-01 00:00:00
        const double late = 3137227200.0;      // 2100-06-01 12:00:00
        const double precise = 725760000.123456789;
        BinaryPlistWriter w;
        const int appsKey = w.ascii("persistent-apps");
        // This tile carries nothing but its URL, which must be enough to recognise Notes as
        // present.
        const int notesTile = w.dict({{w.ascii("tile-data"),
                                       w.dict({{w.ascii("file-data"),
                                                w.dict({{w.ascii("_CFURLString"), w.ascii("file:///Applications/Notes.app/")}})}})}});
        const int apps = w.array({notesTile});
        const int root = w.dict({{appsKey, apps}, {w.ascii("early"), w.date(early)}, {w.ascii("late"), w.date(late)},
                                 {w.ascii("precise"), w.date(precise)}, {w.ascii("reference"), w.uid(7)}});
        TempHome home;
        const QString file = DockPreferences::domainFile(home.paths());
        FileContents::write(file, w.finish(root));
        FakeWorkspace workspace;

        QVERIFY(addToDock({appRecord(notes), appRecord(mail)}, home.paths(), workspace));
        const QByteArray written = FileContents::read(file);
        QVERIFY(written.startsWith("bplist"));
        for (double seconds : {early, late, precise}) {
            BinaryPlistWriter one;
            // A binary list starts with an eight-byte header, and a date is a marker byte plus an
            // eight-byte double. Bytes 8 to 16 of a list holding only the date are thus its exact
            // encoding, and finding them in the output proves that no fraction was rounded away.
            const QByteArray object = one.finish(one.date(seconds)).mid(8, 9);
            QVERIFY2(written.contains(object), qPrintable(QString::number(seconds, 'f', 9)));
        }
        const std::optional<PropertyListDocument> after = PropertyListDocument::fromData(written);
        QVERIFY(after);
        // The XML form has no type for an archiver reference and shows it as a dictionary with the
        // key CF$UID, so the check reads the 7 there.
        const QByteArray xml = after->toData(PropertyList::Format::xml);
        QVERIFY(xml.contains("<date>1900-01-01T00:00:00Z</date>"));
        QVERIFY(xml.contains("<date>2100-06-01T12:00:00Z</date>"));
        QVERIFY(xml.contains("<key>CF$UID</key>\n\t\t<integer>7</integer>"));
        // Notes from the file plus the added Mail; a third tile would mean that Notes was not
        // recognised.
        QCOMPARE(after->value(QStringLiteral("persistent-apps"))->toList().size(), 2);
    }

    // No file is written beforehand. A missing domain is a valid start, unlike the empty file
    // further down, which is refused.
    void addToDockCreatesAMissingDomain()
    {
        TempHome home;
        FakeWorkspace workspace;
        QVERIFY(addToDock({appRecord(mail)}, home.paths(), workspace));
        const QVariantMap domain = PropertyList::readFile(DockPreferences::domainFile(home.paths())).value_or(QVariant()).toMap();
        QCOMPARE(domain, (QVariantMap{{QStringLiteral("persistent-apps"), QVariantList{tile(QStringLiteral("file:///Applications/Mail.app/"))}}}));
        QCOMPARE(workspace.dockRestarts.load(), 1);
    }

    // Forty calls on eight threads change the same file. Each adds one app to what it finds, so
    // two overlapping read and write cycles would lose a tile.
    void addToDockCallsAtOnceLoseNoApp()
    {
        TempHome home;
        FakeWorkspace workspace;
        QThreadPool pool;
        pool.setMaxThreadCount(8);
        QList<QFuture<bool>> calls;
        QStringList expectedURLs;
        for (int index = 0; index < 40; ++index) {
            const QString app = QStringLiteral("/Applications/App %1.app").arg(index);
            // arg() replaces the lowest-numbered marker, %1, and leaves %20 alone although it
            // looks like a marker too. Index 7 gives "App%207.app".
            expectedURLs.append(QStringLiteral("file:///Applications/App%20%1.app/").arg(index));
            calls.append(AppActions::addToDock({appRecord(app)}, home.paths(), workspace, &pool));
        }
        pool.waitForDone();
        for (const QFuture<bool>& call : std::as_const(calls))
            QVERIFY(call.result());

        QStringList urls;
        const QVariantMap domain = PropertyList::readFile(DockPreferences::domainFile(home.paths())).value_or(QVariant()).toMap();
        for (const QVariant& tile : domain.value(QStringLiteral("persistent-apps")).toList())
            urls.append(tile.toMap().value(QStringLiteral("tile-data")).toMap().value(QStringLiteral("file-data")).toMap().value(QStringLiteral("_CFURLString")).toString());
        // The calls may finish in any order, so only the set of tiles is compared, with duplicates
        // still showing.
        urls.sort();
        expectedURLs.sort();
        QCOMPARE(urls, expectedURLs);
    }

    void addToDockLeavesAnUnusableDomainAlone_data()
    {
        QTest::addColumn<QByteArray>("contents");

        // The length is given because the text starts with a zero byte, which would otherwise end
        // it at once.
        QTest::newRow("not a property list") << QByteArray("\x00\x01 not a list", 14);
        QTest::newRow("empty file") << QByteArray();
        // The list itself parses here, but its tile entry has the wrong type; replacing it would
        // destroy what the user's file held.
        QTest::newRow("list is text") << PropertyList::toData(QVariantMap{{QStringLiteral("persistent-apps"), QStringLiteral("apps")}});
        QTest::newRow("list is a dictionary")
            << PropertyList::toData(QVariantMap{{QStringLiteral("persistent-apps"), QVariantMap{{QStringLiteral("a"), 1}}}});
        QTest::newRow("domain is a list") << PropertyList::toData(QVariantList{tile(QStringLiteral("file:///x/"))});
    }

    void addToDockLeavesAnUnusableDomainAlone()
    {
        QFETCH(QByteArray, contents);

        TempHome home;
        const QString file = DockPreferences::domainFile(home.paths());
        FileContents::write(file, contents);
        FakeWorkspace workspace;
        // Refusal has three parts: a false result, a file unchanged byte for byte and no Dock
        // restart.
        QVERIFY(!addToDock({appRecord(mail)}, home.paths(), workspace));
        QCOMPARE(FileContents::read(file), contents);
        QCOMPARE(workspace.dockRestarts.load(), 0);
    }
};

// No widgets or windows are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestAppActions)
#include "tst_AppActions.moc"
