#include "AppBundleFixture.h"
#include "AppScanner.h"
#include "FileContents.h"
#include "LayoutText.h"
#include "StoreFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

using namespace LayoutText;
using namespace std::chrono_literals;

namespace {

// Stands in for the app scanner. The test sets the apps only while no scan
// runs; a scan that includes the held extra folder waits for the gate, and
// finds one app, "Extra", in every extra folder.
struct FakeScan {
    QList<LaunchItem> apps;
    QString heldRoot;
    QSemaphore gate;
    std::atomic<int> scans = 0;

    LaunchStore::Scan function()
    {
        return [this](const QStringList& extraRoots) {
            ++scans;
            if (!heldRoot.isEmpty() && extraRoots.contains(heldRoot))
                gate.acquire();
            QList<LaunchItem> found = apps;
            for (const QString& root : extraRoots) {
                LaunchItem extra = app(QStringLiteral("Extra"));
                extra.url = QUrl::fromLocalFile(root + QStringLiteral("/Extra.app"));
                found.append(extra);
            }
            return found;
        };
    }
};

// The fixture's store scanning with scan and showing no Most Used folder;
// with a layout, it starts from it as from a loaded layout file.
LaunchStore& storeScanning(StoreFixture& fixture, FakeScan& scan, const std::optional<LaunchState>& loaded)
{
    fixture.options().scan = scan.function();
    LaunchStore& store = fixture.restart();
    store.setShowsMostUsed(false);
    if (loaded) {
        store.setNeedsDefaultLayout(false);
        store.setState(*loaded);
    }
    return store;
}

// The fixture's store with the real scanner over the fixture's folders,
// counting its runs.
LaunchStore& storeScanningFolders(StoreFixture& fixture, const std::shared_ptr<std::atomic<int>>& scans)
{
    fixture.options().scan = [paths = fixture.paths(), scans](const QStringList& extraRoots) {
        ++*scans;
        return AppScanner::scan(paths, extraRoots);
    };
    return fixture.restart();
}

// A store over apps A and B whose layout adds the extra folder
// "/Volumes/Extra", so each of its scans waits at the gate; the gate opens
// for good before the store ends.
struct HeldScanStore {
    HeldScanStore()
    {
        scan.apps = apps("A B");
        scan.heldRoot = QStringLiteral("/Volumes/Extra");
        LaunchState layout;
        layout.sources = QStringList{scan.heldRoot};
        store = &storeScanning(fixture, scan, layout);
    }
    ~HeldScanStore()
    {
        scan.gate.release(1);
        QThreadPool::globalInstance()->waitForDone();
    }

    FakeScan scan;
    StoreFixture fixture;
    LaunchStore* store = nullptr;
};

[[nodiscard]] bool refreshed(LaunchStore& store)
{
    bool applied = false;
    store.refresh([&applied] { applied = true; });
    return QTest::qWaitFor([&applied] { return applied; }, 5000);
}

QStringList installedNames(const LaunchStore& store)
{
    QStringList names;
    for (const LaunchItem& item : store.installed())
        names.append(item.name);
    names.sort();
    return names;
}

// A change in a watched folder is queued by the kernel when the call that
// made it returns; a few turns of the event loop deliver it.
void settle()
{
    QTest::qWait(100);
}

void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// System apps, a Utilities folder in both application folders, the user's
// own apps with numbered names.
void buildApplicationFolders(const Paths& paths)
{
    const QString system = paths.systemRoot + QStringLiteral("/System/Applications");
    const QString applications = paths.systemRoot + QStringLiteral("/Applications");
    AppBundleFixture("Mail", "com.apple.mail").createIn(system);
    AppBundleFixture("Chess", "com.apple.Chess").createIn(system);
    AppBundleFixture("Preview", "com.apple.Preview").createIn(system);
    AppBundleFixture("TextEdit", "com.apple.TextEdit").createIn(system);
    AppBundleFixture("Terminal", "com.apple.Terminal").createIn(system + QStringLiteral("/Utilities"));
    AppBundleFixture("Console", "com.apple.Console").createIn(system + QStringLiteral("/Utilities"));
    AppBundleFixture("Zed", "com.example.zed").createIn(applications);
    AppBundleFixture("Solitaire", "com.example.solitaire")
        .category(QStringLiteral("public.app-category.card-games"))
        .createIn(applications);
    AppBundleFixture("Tool", "com.example.tool").createIn(applications + QStringLiteral("/Utilities"));
    AppBundleFixture("App10", "com.example.ten").createIn(paths.userApplications());
    AppBundleFixture("App9", "com.example.nine").createIn(paths.userApplications());
}

// The stored layout by names: "Mail Other(Preview,TextEdit)".
QString describeStored(const LaunchState& layout)
{
    QStringList tokens;
    for (const LaunchState::Ref& ref : layout.order) {
        if (ref.isApp()) {
            tokens.append(appName(ref.appKey()));
            continue;
        }
        const LaunchFolder folder = layout.folders.value(ref.folderID());
        QStringList names;
        for (const QString& key : folder.apps)
            names.append(appName(key));
        tokens.append(folder.name + QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    return tokens.join(QLatin1Char(' '));
}

// Saves the layout the store holds now, as the end of a run would.
void saveNow(StoreFixture& fixture)
{
    fixture.store().commit(fixture.store().currentOrder());
    fixture.scheduler().advance(LaunchStore::saveDelay);
    fixture.store().flushPendingSave();
}

} // namespace

class TestLaunchStoreRefresh : public QObject {
    Q_OBJECT

private slots:
    void scanResultIsAppliedOnlyWhenItDiffers()
    {
        FakeScan scan;
        scan.apps = apps("A B C");
        StoreFixture fixture;
        LaunchStore& store = storeScanning(fixture, scan, state("f1", "f1=A,B"));

        QVERIFY(refreshed(store));
        QCOMPARE(describe(store.entries()), "f1(A,B) C");
        QCOMPARE(describe(store.state().order), "f1");  // shown at the end, stored at the next edit
        QCOMPARE(fixture.scheduler().pendingCount(), 0);

        QSignalSpy installed(&store, &LaunchStore::installedChanged);
        QSignalSpy entries(&store, &LaunchStore::entriesChanged);
        QSignalSpy layout(&store, &LaunchStore::stateChanged);
        QVERIFY(refreshed(store));
        QCOMPARE(installed.count() + entries.count() + layout.count(), 0);

        scan.apps[2].useCount = 7;
        QVERIFY(refreshed(store));
        QCOMPARE(installed.count(), 1);
        QCOMPARE(entries.count(), 1);
        QCOMPARE(store.entries().last().asApp()->useCount, 7);
        QCOMPARE(layout.count(), 0);
        QCOMPARE(fixture.scheduler().pendingCount(), 0);  // nothing to save
    }

    void firstScanWithAppsArrangesTheDefaultOnce()
    {
        FakeScan scan;
        StoreFixture fixture;
        LaunchStore& store = storeScanning(fixture, scan, std::nullopt);

        QVERIFY(refreshed(store));
        QVERIFY(store.needsDefaultLayout());
        QCOMPARE(store.state(), LaunchState());

        const QString system = fixture.paths().systemRoot + QStringLiteral("/System/Applications/");
        LaunchItem chess = app("Chess");
        chess.url = QUrl::fromLocalFile(system + QStringLiteral("Chess.app"));
        chess.bundleID = QStringLiteral("com.apple.games");
        LaunchItem cards = app("Cards", QStringLiteral("Card Games"));
        scan.apps = {app("Zed"), chess, cards, app("Notes")};
        QVERIFY(refreshed(store));
        QVERIFY(!store.needsDefaultLayout());
        QCOMPARE(describe(store.entries()).section(' ', 1), "Notes Zed");
        QCOMPARE(store.entries().first().asFolder()->folder.name, "Games");
        fixture.scheduler().advance(store.saveDelay);
        store.flushPendingSave();
        QCOMPARE(LaunchState::fromJsonBytes(FileContents::read(fixture.stateFile())), store.state());

        const LaunchState arranged = store.state();
        scan.apps.append(app("Atlas"));
        QVERIFY(refreshed(store));
        QCOMPARE(store.state(), arranged);
        QCOMPARE(describe(store.entries()).section(' ', 1), "Notes Zed Atlas");
    }

    void scanThatEmptiesAFolderCommitsTheRepair()
    {
        FakeScan scan;
        scan.apps = apps("A B C");
        StoreFixture fixture;
        LaunchStore& store = storeScanning(fixture, scan, state("f1 C", "f1=A,B"));
        QVERIFY(refreshed(store));

        scan.apps = apps("A C");
        QVERIFY(refreshed(store));
        QCOMPARE(describe(store.state().order), "A C");
        QVERIFY(store.state().folders.isEmpty());
        QCOMPARE(describe(store.entries()), "A C");
        QCOMPARE(fixture.scheduler().pendingCount(), 1);  // the save
    }

    // An extra folder is removed while the scan that includes it is still
    // running: its apps must not come back when that scan ends late.
    void onlyTheNewestOfOverlappingScansLands()
    {
        HeldScanStore held;
        FakeScan& scan = held.scan;
        LaunchStore& store = *held.store;

        bool olderApplied = false;
        store.refresh([&olderApplied] { olderApplied = true; });
        QTRY_COMPARE(scan.scans.load(), 1);
        store.setState(LaunchState());
        QVERIFY(refreshed(store));
        QVERIFY(olderApplied);  // the store holds a newer scan than the one asked for
        QCOMPARE(installedNames(store), (QStringList{"A", "B"}));

        scan.gate.release(1);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(installedNames(store), (QStringList{"A", "B"}));
    }

    // A window about to show takes a scan whose work is done before its
    // result comes through the event loop; one still running is not waited
    // for, and no scan lands twice.
    void aFinishedScanLandsBeforeTheEventLoopDeliversIt()
    {
        HeldScanStore held;
        FakeScan& scan = held.scan;
        LaunchStore& store = *held.store;
        QVERIFY(!store.landFinishedScan());

        int applied = 0;
        store.refresh([&applied] { ++applied; });
        QElapsedTimer waited;
        waited.start();
        while (scan.scans.load() == 0 && waited.elapsed() < 5000)
            QThread::msleep(1);
        QVERIFY(!store.landFinishedScan());
        QCOMPARE(installedNames(store), QStringList());

        QSignalSpy entries(&store, &LaunchStore::entriesChanged);
        scan.gate.release(1);
        QThreadPool::globalInstance()->waitForDone();
        while (!store.landFinishedScan() && waited.elapsed() < 5000)
            QThread::msleep(1);
        QCOMPARE(installedNames(store), (QStringList{"A", "B", "Extra"}));
        QCOMPARE(applied, 1);
        QVERIFY(!store.landFinishedScan());

        const int changes = int(entries.size());
        QTest::qWait(50);
        QCOMPARE(applied, 1);
        QCOMPARE(entries.size(), changes);
    }

    void burstOfChangesInARootRescansOnce()
    {
        StoreFixture fixture;
        const auto scans = std::make_shared<std::atomic<int>>(0);
        LaunchStore& store = storeScanningFolders(fixture, scans);
        const QString applications = TempHome::makeFolder(fixture.paths().systemRoot + QStringLiteral("/Applications"));
        store.watchFolders();

        const QString first = AppBundleFixture("First").createIn(applications);
        settle();
        fixture.scheduler().advance(1000ms);
        AppBundleFixture("Second").createIn(applications);
        settle();
        fixture.scheduler().advance(1499ms);
        QCOMPARE(scans->load(), 0);
        fixture.scheduler().advance(1ms);
        QTRY_COMPARE(installedNames(store), (QStringList{"First", "Second"}));
        QCOMPARE(scans->load(), 1);

        touch(first + QStringLiteral("/Contents/Resources"));
        AppBundleFixture("Inner").createIn(first + QStringLiteral("/Contents"));
        settle();
        fixture.scheduler().advance(5s);
        settle();
        QCOMPARE(scans->load(), 1);
    }

    void watchingAgainFollowsTheExtraFolders()
    {
        StoreFixture fixture;
        const auto scans = std::make_shared<std::atomic<int>>(0);
        LaunchStore& store = storeScanningFolders(fixture, scans);
        const QString applications = TempHome::makeFolder(fixture.paths().systemRoot + QStringLiteral("/Applications"));
        const QString own = TempHome::makeFolder(fixture.paths().userApplications());
        const QString extra = TempHome::makeFolder(fixture.paths().home + QStringLiteral("/Extra"));
        const QString missing = fixture.paths().home + QStringLiteral("/Missing");
        AppBundleFixture("Tool").createIn(applications);
        LaunchState layout;
        layout.sources = QStringList{extra, missing};
        store.setState(layout);

        store.watchFolders();
        store.watchFolders();
        QCOMPARE(store.watchedFolders(), (QStringList{applications, own, extra}));
        QVERIFY(refreshed(store));
        QCOMPARE(installedNames(store), QStringList{"Tool"});

        layout.sources = QStringList{missing};
        store.setState(layout);
        store.watchFolders();
        QCOMPARE(store.watchedFolders(), (QStringList{applications, own}));
        const int before = scans->load();
        AppBundleFixture("Gone").createIn(extra);
        settle();
        fixture.scheduler().advance(2s);
        settle();
        QCOMPARE(scans->load(), before);
    }

    // The apps a scan found are kept for the next start, which draws them
    // before its own scan lands: they land like a scan but commit nothing
    // (here a folder synced from another machine holds an app installed
    // since, which the kept apps lack), and that scan then reconciles the
    // layout with what is there now.
    void theLastScansAppsShowUntilTheScanLands()
    {
        FakeScan scan;
        scan.apps = apps("A B C");
        StoreFixture fixture;
        QVERIFY(!storeScanning(fixture, scan, state("A B C")).readKeptApps());
        QVERIFY(refreshed(fixture.store()));
        saveNow(fixture);
        const LaunchState synced = state("A B f2", "f2=C,D");
        FileContents::write(fixture.stateFile(), synced.toJsonBytes());

        scan.apps = apps("A B C D");
        LaunchStore& store = storeScanning(fixture, scan, std::nullopt);
        QVERIFY(store.readKeptApps());
        QTRY_COMPARE(installedNames(store), (QStringList{"A", "B", "C"}));
        QCOMPARE(store.state(), synced);
        QCOMPARE(fixture.scheduler().pendingCount(), 0);
        QCOMPARE(scan.scans.load(), 1);

        QVERIFY(refreshed(store));
        QCOMPARE(describe(store.entries()), "A B f2(C,D)");
        QCOMPARE(store.state(), synced);
        QVERIFY(storeScanning(fixture, scan, std::nullopt).readKeptApps());
        QTRY_COMPARE(installedNames(fixture.store()), (QStringList{"A", "B", "C", "D"}));
    }

    // Kept apps answer only for the extra folders they were scanned with,
    // and never land over a scan asked for after them.
    void keptAppsYieldToOtherFoldersAndNewerScans()
    {
        FakeScan scan;
        scan.apps = apps("A B");
        StoreFixture fixture;
        QVERIFY(refreshed(storeScanning(fixture, scan, state("A B"))));
        saveNow(fixture);

        LaunchStore& store = storeScanning(fixture, scan, std::nullopt);
        LaunchState withExtraFolder = store.state();
        withExtraFolder.sources = QStringList{QStringLiteral("/Volumes/Extra")};
        store.setState(withExtraFolder);
        QVERIFY(store.readKeptApps());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(installedNames(store), QStringList());

        store.setState(state("A B"));
        QSignalSpy installed(&store, &LaunchStore::installedChanged);
        QVERIFY(store.readKeptApps());
        scan.apps = apps("A");
        QVERIFY(refreshed(store));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(installedNames(store), QStringList{"A"});
        QCOMPARE(installed.size(), 1);
    }

    // Real time: the first start scans, arranges and writes within about half
    // a second; the next start finds the layout and writes nothing.
    void firstRunWritesTheDefaultArrangementOnce()
    {
        TempHome home;
        buildApplicationFolders(home.paths());
        UserDefaults defaults(home.paths().userDefaultsFile());
        LaunchStore::Options options;
        options.environment = QProcessEnvironment();
        options.preferredLanguages = QStringList{QStringLiteral("en")};
        const QString stateFile = LaunchStore::stateURL(home.paths());

        {
            LaunchStore store(home.paths(), defaults, Scheduler::system(), options);
            QElapsedTimer clock;
            clock.start();
            store.refresh();
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(stateFile), 5000);
            QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        }
        const QByteArray written = FileContents::read(stateFile);
        QCOMPARE(describeStored(*LaunchState::fromJsonBytes(written)),
                 "Mail Utilities(Console,Terminal,Tool) Other(Preview,TextEdit) Games(Chess,Solitaire) App9 App10 Zed");

        LaunchStore again(home.paths(), defaults, Scheduler::system(), options);
        QSignalSpy saved(&again, &LaunchStore::layoutSaved);
        QVERIFY(refreshed(again));
        QTest::qWait(600);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(FileContents::read(stateFile), written);
        QCOMPARE(again.entries().size(), 7);
    }
};

QTEST_GUILESS_MAIN(TestLaunchStoreRefresh)
#include "tst_LaunchStoreRefresh.moc"
