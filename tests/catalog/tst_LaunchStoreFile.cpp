/*
 * Checks how a store's layout gets from its file into memory and back: what a start makes of a
 * good, missing, damaged or special file, when a commit is written, and which modes leave the file
 * alone. A test typically puts bytes at fixture.stateFile(), calls fixture.restart() for a store
 * that starts from them, edits it and reads the file again. The save delay passes only when
 * fixture.scheduler() is advanced, while flushPendingSave() writes without waiting for it. Since
 * restart() destroys the previous store, a reference taken before it must not be used afterwards.
 */
#include "FileContents.h"
#include "LayoutFile.h"
#include "LayoutText.h"
#include "SpecialFileFixture.h"
#include "StoreFixture.h"
#include "TerminationSignals.h"
#include "UnreadableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace LayoutText;
using namespace std::chrono_literals;

namespace {

// Bytes that don't parse give an empty optional, which equals no LaunchState, so comparing the
// result with store.state() checks both that the file is readable and that it holds the right
// layout.
std::optional<LaunchState> stored(const QString& path)
{
    return LaunchState::fromJsonBytes(FileContents::read(path));
}

// One edit: B moves in front of A.
void editOnce(LaunchStore& store, int round = 0)
{
    store.setInstalled(apps("A B"));
    // The order alternates so that consecutive rounds really change the layout: round 0 commits "B
    // A", round 1 "A B", and a loop ending at round 9 leaves "A B".
    store.commit(round % 2 == 0 ? order("B A") : order("A B"));
}

// Writes what is pending and delivers the reports of the writes.
void finishWrites(LaunchStore& store)
{
    // The flush has to come first: events processed before it could not include the report of the
    // write it makes.
    store.flushPendingSave();
    QCoreApplication::processEvents();
}

// Its order and folder differ from what editOnce() commits, so a test can tell this file from one
// written by an edit. Tests call it again to compare bytes, which relies on equal layouts
// serializing identically.
QByteArray savedLayoutBytes()
{
    return state("X f1", "f1=A,B", "A").toJsonBytes();
}

} // namespace

class TestLaunchStoreFile : public QObject {
    Q_OBJECT

private slots:
    void missingFileStartsEmptyAndAsksForTheDefault()
    {
        StoreFixture fixture;
        QCOMPARE(fixture.store().state(), LaunchState());
        QVERIFY(fixture.store().needsDefaultLayout());
        QVERIFY(fixture.store().persists());
        // Starting without a layout must not create the file; only a save does.
        QVERIFY(!QFile::exists(fixture.stateFile()));
    }

    void savedLayoutLoadsAsWritten()
    {
        StoreFixture fixture;
        FileContents::write(fixture.stateFile(), savedLayoutBytes());
        LaunchStore& store = fixture.restart();
        QCOMPARE(store.state(), *LaunchState::fromJsonBytes(savedLayoutBytes()));
        QVERIFY(!store.needsDefaultLayout());
        // The layout is loaded, but no apps have been set as installed yet, so there is nothing to
        // show.
        QVERIFY(store.entries().isEmpty());
    }

    void unreadableFileCountsAsNoLayoutAndIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Well-formed JSON is not enough: without "sources" it is not accepted as a layout.
        QTest::newRow("no sources") << QByteArray("{\"order\":[],\"folders\":[],\"renames\":{},\"hidden\":[]}");
        QTest::newRow("not JSON") << QByteArray("{\"order\":[");
        // A file of zero bytes still exists, so unlike a missing file it is kept aside.
        QTest::newRow("empty") << QByteArray();
    }

    void unreadableFileCountsAsNoLayoutAndIsKeptAside()
    {
        QFETCH(QByteArray, bytes);
        StoreFixture fixture;
        FileContents::write(fixture.stateFile(), bytes);

        LaunchStore& store = fixture.restart();
        QCOMPARE(store.state(), LaunchState());
        QVERIFY(store.needsDefaultLayout());
        QCOMPARE(FileContents::read(fixture.stateFile()), bytes);  // untouched until the first save
        QVERIFY(UnreadableFile::keptAside(fixture.stateFile()).isEmpty());

        editOnce(store);
        fixture.scheduler().advance(store.saveDelay);
        store.flushPendingSave();
        const QStringList aside = UnreadableFile::keptAside(fixture.stateFile());
        QCOMPARE(aside.size(), 1);
        QCOMPARE(FileContents::read(aside.first()), bytes);
        QCOMPARE(stored(fixture.stateFile()), store.state());

        // The file now holds a good layout, and round 1 changes the order again so that there is
        // something new to save over it.
        editOnce(store, 1);
        store.flushPendingSave();
        QCOMPARE(UnreadableFile::keptAside(fixture.stateFile()), aside);  // kept once, not replaced by a good layout
    }

    // Each damaged file is kept under a name of its own, the last few of them.
    void everyUnreadableFileIsKeptUpToTheLastFew()
    {
        StoreFixture fixture;
        const int damages = UnreadableFile::generations + 2;
        for (int damage = 0; damage < damages; ++damage) {
            FileContents::write(fixture.stateFile(), "damaged layout " + QByteArray::number(damage));
            LaunchStore& store = fixture.restart();
            editOnce(store, damage);
            // Without this flush the save would still be pending when the next restart() destroys
            // the store, and would then overwrite the next round's damaged file before it is read.
            store.flushPendingSave();
        }
        QList<QByteArray> kept;
        for (const QString& path : UnreadableFile::keptAside(fixture.stateFile()))
            kept.append(FileContents::read(path));
        QList<QByteArray> newest;
        // Two more files are damaged than are kept, so numbers 0 and 1 drop out and the list
        // starts at "damaged layout 2". The comparison is by position, so keptAside() must list
        // the oldest first.
        for (int damage = damages - UnreadableFile::generations; damage < damages; ++damage)
            newest.append("damaged layout " + QByteArray::number(damage));
        QCOMPARE(kept, newest);
    }

    // Nothing in the file's place is opened: the store starts at once, and
    // what was there is kept aside at the first save (a folder stays as it is).
    void specialFileInPlaceOfTheLayoutIsNotOpened_data()
    {
        SpecialFileFixture::addRows({SpecialFileFixture::Kind::fifo, SpecialFileFixture::Kind::zeroDevice,
                                     SpecialFileFixture::Kind::folder});
    }

    void specialFileInPlaceOfTheLayoutIsNotOpened()
    {
        QFETCH(SpecialFileFixture::Kind, kind);
        StoreFixture fixture;
        SpecialFileFixture::make(kind, fixture.stateFile());
        // Opening a fifo without a writer can block, and a zero device never ends. The lambda
        // shares ownership of the result and copies the path, so a read that outlasts the time
        // limit doesn't touch this function's locals.
        auto loaded = std::make_shared<LayoutFile::Loaded>();
        QVERIFY(SpecialFileFixture::finishesWithin([loaded, path = fixture.stateFile()] { *loaded = LayoutFile::read(path); }));
        // Something exists but yields no layout, which is a different answer from a missing file.
        QVERIFY(loaded->exists);
        QVERIFY(!loaded->state);

        LaunchStore& store = fixture.restart();
        editOnce(store);
        store.flushPendingSave();
        const bool folder = kind == SpecialFileFixture::Kind::folder;
        QCOMPARE(UnreadableFile::keptAside(fixture.stateFile()).size(), folder ? 0 : 1);
        QCOMPARE(QFileInfo(fixture.stateFile()).isDir(), folder);
        if (!folder)
            QCOMPARE(stored(fixture.stateFile()), store.state());
    }

    // Logging out, Ctrl+C and a closed terminal quit as the Quit command does:
    // the change made just before is written.
    void pendingSaveIsWrittenWhenASignalQuits_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void pendingSaveIsWrittenWhenASignalQuits()
    {
        QFETCH(int, number);
        StoreFixture fixture;
        FileContents::write(fixture.stateFile(), savedLayoutBytes());
        LaunchStore& store = fixture.restart();
        editOnce(store);
        // Proves the edit is not on disk yet, so the match at the end can only come from quitting.
        QVERIFY(stored(fixture.stateFile()) != store.state());

        // Must exist before the signal is raised, since the default action of these signals ends
        // the process.
        const TerminationSignals quitOnSignals;
        QSignalSpy received(&quitOnSignals, &TerminationSignals::received);
        // The timer fires once exec() runs, so there is an event loop for the signal to quit.
        QTimer::singleShot(0, [number] { ::raise(number); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toInt(), number);
        QCOMPARE(stored(fixture.stateFile()), store.state());
    }

    void eachCommitWritesOnceAfterItsDelay()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.store();
        QSignalSpy saved(&store, &LaunchStore::layoutSaved);

        editOnce(store);
        // One millisecond short of the 400 ms delay: the save is scheduled but nothing is written.
        fixture.scheduler().advance(399ms);
        QVERIFY(!QFile::exists(fixture.stateFile()));
        QCOMPARE(fixture.scheduler().pendingCount(), 1);

        fixture.scheduler().advance(1ms);
        finishWrites(store);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(stored(fixture.stateFile()), store.state());

        editOnce(store, 1);
        fixture.scheduler().advance(1s);
        finishWrites(store);
        QCOMPARE(saved.count(), 2);
        QCOMPARE(describe(stored(fixture.stateFile())->order), "A B");
    }

    void burstOfCommitsWritesTheLastLayoutOnce()
    {
        StoreFixture fixture;
        LaunchStore& store = fixture.store();
        QSignalSpy saved(&store, &LaunchStore::layoutSaved);
        // Ten edits 30 ms apart take 300 ms, less than the 400 ms delay, so no save falls due
        // inside the loop and all commits share one pending save.
        for (int round = 0; round < 10; ++round) {
            editOnce(store, round);
            fixture.scheduler().advance(30ms);
        }
        QCOMPARE(fixture.scheduler().pendingCount(), 1);
        fixture.scheduler().advance(400ms);
        finishWrites(store);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(describe(stored(fixture.stateFile())->order), "A B");
    }

    void pendingSaveIsWrittenAtQuit()
    {
        StoreFixture fixture;
        editOnce(fixture.store());
        // Emits the signal without ending the application. The file is read straight afterwards,
        // so the write must finish while the signal is handled.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        QCOMPARE(describe(stored(fixture.stateFile())->order), "B A");

        editOnce(fixture.store(), 1);
        // A copy, because restart() destroys the store that holds the state.
        const LaunchState last = fixture.store().state();
        fixture.restart();  // the old store is destroyed with its save pending
        QCOMPARE(stored(fixture.stateFile()), last);
        QCOMPARE(fixture.store().state(), last);
    }

    void demoModeNeitherReadsNorWrites()
    {
        StoreFixture fixture;
        FileContents::write(fixture.stateFile(), savedLayoutBytes());
        LaunchStore& store = fixture.restart({LaunchStore::demoVariable});
        QCOMPARE(store.state(), LaunchState());
        QVERIFY(store.needsDefaultLayout());
        QVERIFY(!store.persists());

        editOnce(store);
        // Letting the delay pass and then destroying the store tries both ways in which a pending
        // save would otherwise reach the file.
        fixture.scheduler().advance(1s);
        fixture.restart({LaunchStore::demoVariable});
        QCOMPARE(FileContents::read(fixture.stateFile()), savedLayoutBytes());
        QVERIFY(UnreadableFile::keptAside(fixture.stateFile()).isEmpty());
    }

    void dragTestReadsButNeverWrites()
    {
        StoreFixture fixture;
        FileContents::write(fixture.stateFile(), savedLayoutBytes());
        LaunchStore& store = fixture.restart({LaunchStore::dragTestVariable});
        QCOMPARE(store.state(), *LaunchState::fromJsonBytes(savedLayoutBytes()));
        QVERIFY(!store.persists());

        int reports = 0;
        // Edits are still reported in this mode, once per commit, although none is written.
        store.onLocalChange = [&reports](const LaunchState&) { ++reports; };
        editOnce(store);
        QCOMPARE(reports, 1);
        fixture.scheduler().advance(1s);
        fixture.restart({LaunchStore::dragTestVariable});
        QCOMPARE(FileContents::read(fixture.stateFile()), savedLayoutBytes());

        QFile::remove(fixture.stateFile());
        LaunchStore& empty = fixture.restart({LaunchStore::dragTestVariable});
        QCOMPARE(empty.state(), LaunchState());
        // Even with no file to read, this mode doesn't ask for the default layout, unlike a normal
        // start or demo mode.
        QVERIFY(!empty.needsDefaultLayout());
    }
};

// Provides the QCoreApplication that the quit and signal tests need, without a window system.
QTEST_GUILESS_MAIN(TestLaunchStoreFile)
#include "tst_LaunchStoreFile.moc"
