/*
 * Runs LayoutSync on simulated Macs that share one folder and one clock. An edit goes from
 * store.commit() through a delayed push into layout.json, and from there through another machine's
 * pull into its store. Two kinds of waiting are involved: pushes and pulls fall due only when a
 * test advances the manual clock, while the file work they start runs on another thread and comes
 * back during settle(). So a test advances first, settles next, and compares last. A layout that
 * gets applied logs a message, which the test has to announce beforehand with ignoreMessage.
 */
#include "FileContents.h"
#include "LaunchStore.h"
#include "LayoutSync.h"
#include "LayoutText.h"
#include "ManualScheduler.h"
#include "TempHome.h"
#include "UserDefaults.h"
#include "UuidText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace LayoutText;
using namespace std::chrono_literals;

namespace {

LaunchState withSources(LaunchState layout, const QStringList& sources)
{
    layout.sources = sources;
    return layout;
}

// One Mac: its own home, user defaults, store and sync switch. Its iCloud
// Drive folder is a link to the folder all machines of a test share, as the
// host's daemon would keep it.
class Machine {
public:
    Machine(ManualScheduler& clock, const QString& cloud)
        : m_clock(clock)
    {
        // An empty path gives a Mac without an iCloud Drive folder, on which sync can't be on.
        if (!cloud.isEmpty()) {
            // QFile::link doesn't create missing folders, so the parent of the link has to exist
            // first.
            QDir().mkpath(QFileInfo(m_home.paths().iCloudDrive()).absolutePath());
            QFile::link(cloud, m_home.paths().iCloudDrive());
        }
        restart();
    }

    LaunchStore& store() { return *m_store; }
    LayoutSync& sync() { return *m_sync; }
    UserDefaults& defaults() { return *m_defaults; }
    QString file() const { return LayoutSync::file(m_home.paths()); }

    // Waits until every read and write the sync asked for has come back.
    void settle()
    {
        // A spy sees only signals sent after it is made. Without this return a sync that has
        // nothing left to do would keep wait() running into its ten seconds and fail.
        if (m_sync->isSettled())
            return;
        QSignalSpy settled(m_sync.get(), &LayoutSync::settled);
        // A failure here is recorded but returns only from this helper; the calling test runs on.
        QVERIFY(settled.wait(10000));
    }

    // Updates sync and waits for what it read and wrote.
    void update()
    {
        m_sync->update();
        settle();
    }

    // Pulls and waits for the outcome: true when a layout was applied.
    bool pull()
    {
        // The spy is made before the pull so that no signal is missed. It stands for an applied
        // layout only while no push is under way, since a push that lands moves lastSynced too.
        QSignalSpy lastSyncedChanges(m_sync.get(), &LayoutSync::lastSyncedChanged);
        m_sync->pull();
        settle();
        return !lastSyncedChanges.isEmpty();
    }

    // Apps installed and a layout in place, committed as the first scan would.
    Machine& arrange(const QString& installed, const LaunchState& layout)
    {
        m_store->setInstalled(apps(installed));
        m_store->setState(layout);
        m_store->commit(m_store->currentOrder());
        return *this;
    }

    // A relaunch over the same home; before() runs on the fresh defaults
    // before the sync object is made.
    void restart(const std::function<void(UserDefaults&)>& before = {})
    {
        // The sync object refers to the store and the defaults, and the store to the defaults, so
        // they go in that order. Only then is the defaults file opened again, which means a value
        // survives a relaunch only if it was written to disk.
        m_sync.reset();
        m_store.reset();
        m_defaults.reset();
        m_defaults = std::make_unique<UserDefaults>(m_home.paths().userDefaultsFile());
        LaunchStore::Options options;
        // The empty environment and the scan that finds nothing keep the host's own settings and
        // apps out; installed apps come from setInstalled() alone.
        options.environment = QProcessEnvironment();
        options.scan = [](const QStringList&) { return QList<LaunchItem>(); };
        m_store = std::make_unique<LaunchStore>(m_home.paths(), *m_defaults, m_clock, options);
        if (before)
            before(*m_defaults);
        // The switch is read through the lambda whenever sync asks, so a test can flip syncSwitch
        // without building the sync object again.
        m_sync = std::make_unique<LayoutSync>(*m_store, [this] { return syncSwitch; }, m_home.paths(), *m_defaults,
                                              m_clock);
    }

    bool syncSwitch = true;

private:
    // Members are destroyed in reverse order: sync, store, defaults, and last the home whose files
    // they use. Keep the sync object at the end.
    ManualScheduler& m_clock;
    TempHome m_home;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LaunchStore> m_store;
    std::unique_ptr<LayoutSync> m_sync;
};

// The shared iCloud Drive folder and the clock of every machine in a test.
struct Cloud {
    // Machines keep a reference to this clock, so a test must declare its Cloud before its
    // machines.
    ManualScheduler clock;
    TempHome drive;
    QString folder() const { return drive.root() + "/CloudDocs"; }
    QString file() const { return folder() + "/Zelo Launch/layout.json"; }

    // Makes only the drive folder. The folder that holds layout.json is left for the first push to
    // create.
    Cloud() { QDir().mkpath(folder()); }

    // Empty when the bytes don't decode as a payload; tests that dereference it directly count on
    // a valid file being there.
    std::optional<SyncPayload> payload() const { return SyncPayload::fromJsonBytes(FileContents::read(file())); }

    // Writes a payload as another machine would.
    void put(const QString& device, const QDateTime& modified, const LaunchState& layout) const
    {
        // The date and device are the caller's choice, because they decide whether a pull takes
        // the layout.
        FileContents::write(file(), SyncPayload{modified, device, layout}.toJsonBytes());
    }
};

const QString otherDevice = QStringLiteral("0C4A1D2E-0000-4000-8000-00000000B0B0");
const QString appliedMessage = QStringLiteral("Applied the layout synced from another Mac");

} // namespace

class TestLayoutSync : public QObject {
    Q_OBJECT

private slots:
    // Info messages of this category have to be let through: a message announced with
    // ignoreMessage that never arrives fails the test.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("com.zelo.launch.sync.info=true")); }

    void firstSwitchOnPushesAtOnceWithoutSources()
    {
        Cloud cloud;
        // The clock starts at 12:00:00, so it now reads 12:00:01.5. The file is expected to say
        // 12:00:01, which shows that dates are cut to whole seconds and not rounded.
        cloud.clock.advance(1500ms);
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes", withSources(state("Notes Mail"), {"/Volumes/Apps"}));
        QVERIFY(!mac.sync().isRunning());
        QVERIFY(!QFile::exists(cloud.file()));

        mac.update();

        const QByteArray text = FileContents::read(cloud.file());
        // Positions in the raw text are compared because a decoded payload no longer shows the
        // order of its keys.
        QVERIFY(text.indexOf("\"device\"") < text.indexOf("\"modified\""));
        QVERIFY(text.indexOf("\"modified\"") < text.indexOf("\"state\""));
        QVERIFY(text.contains("\"modified\": \"2026-01-01T12:00:01Z\""));
        const SyncPayload pushed = *cloud.payload();
        QCOMPARE(pushed.device, mac.sync().device());
        // Sources are folders of this one Mac, so they are left out of the shared file but stay in
        // the store.
        QCOMPARE(pushed.state, withSources(mac.store().state(), {}));
        QCOMPARE(mac.store().state().sources, QStringList{"/Volumes/Apps"});
        QCOMPARE(mac.sync().lastSynced(), pushed.modified);
        QCOMPARE(mac.defaults().doubleValue(LayoutSync::lastSyncedKey), double(pushed.modified.toSecsSinceEpoch()));
        QVERIFY(mac.sync().isRunning());
        // The store must hold on to apps that aren't installed here while sync runs, or its next
        // push would strip them from the layout the other Macs use.
        QVERIFY(mac.store().keepsForeignApps());

        // The device id is made once, in its upper-case form, and both survive a relaunch.
        const QString device = mac.sync().device();
        QVERIFY(UuidText::parse(device));
        QCOMPARE(device, device.toUpper());
        mac.restart();
        QCOMPARE(mac.sync().device(), device);
        QCOMPARE(mac.sync().lastSynced(), pushed.modified);
    }

    void syncOffReadsAndWritesNothing_data()
    {
        QTest::addColumn<bool>("syncSwitch");
        QTest::addColumn<bool>("hasCloudFolder");
        QTest::newRow("switch off") << false << true;
        QTest::newRow("no iCloud Drive folder") << true << false;
    }

    void syncOffReadsAndWritesNothing()
    {
        QFETCH(bool, syncSwitch);
        QFETCH(bool, hasCloudFolder);
        Cloud cloud;
        Machine mac(cloud.clock, hasCloudFolder ? cloud.folder() : QString());
        mac.syncSwitch = syncSwitch;
        mac.arrange("Mail Notes", state("Mail Notes"));
        // This Mac has never synced, so with sync on this layout would be applied. That makes the
        // unchanged store and file below mean something.
        if (hasCloudFolder)
            cloud.put(otherDevice, cloud.clock.now(), state("Notes Mail"));
        const QByteArray before = FileContents::read(cloud.file());

        mac.sync().update();
        QVERIFY(!mac.pull());
        mac.store().commit(order("Notes Mail"));
        // A minute covers both the two-second delay of a push and the thirty-second pull timer.
        cloud.clock.advance(1min);
        mac.settle();

        QVERIFY(!mac.sync().isOn());
        QVERIFY(!mac.sync().isRunning());
        QVERIFY(!mac.store().keepsForeignApps());
        QVERIFY(!mac.store().onLocalChange);
        QCOMPARE(FileContents::read(cloud.file()), before);
        QVERIFY(!mac.sync().lastSynced().isValid());
    }

    // Whether a payload in the file is applied, by its writer and its date
    // against what this machine last synced (stored as "syncLastSynced").
    void pullAppliesOnlyNewerLayoutsOfOtherDevices_data()
    {
        QTest::addColumn<QVariant>("storedLastSynced");  // invalid: never synced
        QTest::addColumn<bool>("ownDevice");
        QTest::addColumn<int>("secondsAfterLastSynced");
        QTest::addColumn<bool>("applied");

        // Seconds since 1970 as a double, the form kept in the defaults. The test's own clock
        // starts at the same moment, so secondsAfterLastSynced counts from this value.
        const QVariant synced = double(ManualScheduler().now().toSecsSinceEpoch());
        QTest::newRow("another device, a second later") << synced << false << 1 << true;
        // The date has to be strictly later. With an equal one, a layout that was already taken
        // would be applied again on each pull.
        QTest::newRow("another device, same time") << synced << false << 0 << false;
        QTest::newRow("another device, older") << synced << false << -60 << false;
        // A file this machine wrote itself is skipped whatever its date.
        QTest::newRow("this device, much later") << synced << true << 3600 << false;
        // Without an earlier sync there is no date to compare with, so even a layout from the day
        // before is taken.
        QTest::newRow("never synced") << QVariant() << false << -86400 << true;
        QTest::newRow("stored 0 means never") << QVariant(0.0) << false << -86400 << true;
        QTest::newRow("stored negative means never") << QVariant(-5.0) << false << -86400 << true;
    }

    void pullAppliesOnlyNewerLayoutsOfOtherDevices()
    {
        QFETCH(QVariant, storedLastSynced);
        QFETCH(bool, ownDevice);
        QFETCH(int, secondsAfterLastSynced);
        QFETCH(bool, applied);
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        // The constructor has already made a sync object over empty defaults, so the stored value
        // can only be put in front of a new one.
        mac.restart([&](UserDefaults& defaults) {
            if (storedLastSynced.isValid())
                defaults.set(LayoutSync::lastSyncedKey, storedLastSynced);
        });
        mac.arrange("Mail Notes Chess", state("Mail Notes Chess"));
        const LaunchState local = mac.store().state();
        const QDateTime before = mac.sync().lastSynced();
        const QDateTime modified = cloud.clock.now().addSecs(secondsAfterLastSynced);
        cloud.put(ownDevice ? mac.sync().device() : otherDevice, modified, state("Chess Notes Mail"));
        QSignalSpy lastSyncedChanges(&mac.sync(), &LayoutSync::lastSyncedChanged);
        if (applied)
            QTest::ignoreMessage(QtInfoMsg, qPrintable(appliedMessage));

        // update() was not called, so this Mac has pushed nothing, and the outcome depends on the
        // file and the stored date alone.
        QCOMPARE(mac.pull(), applied);

        if (applied) {
            QCOMPARE(describe(mac.store().state().order), "Chess Notes Mail");
            QCOMPARE(mac.sync().lastSynced(), modified);
            QCOMPARE(mac.defaults().doubleValue(LayoutSync::lastSyncedKey), double(modified.toSecsSinceEpoch()));
            QCOMPARE(lastSyncedChanges.count(), 1);
        } else {
            QCOMPARE(mac.store().state(), local);
            QCOMPARE(mac.sync().lastSynced(), before);
            QCOMPARE(lastSyncedChanges.count(), 0);
        }
    }

    // A file that cannot be read or decoded counts as no file: nothing is
    // applied, and starting sync pushes this machine's layout over it.
    void unusableFileCountsAsNoFile_data()
    {
        const QByteArray good = SyncPayload{ManualScheduler().now(), otherDevice, state("Notes Mail")}.toJsonBytes();
        // Works on a copy, as replace() changes the array in place. Each case differs from a valid
        // payload in one point, so that point alone is why it is turned down.
        const auto replaced = [&good](const char* from, const char* to) { return QByteArray(good).replace(from, to); };

        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("{\"device\":");
        QTest::newRow("fractional seconds") << replaced("12:00:00Z", "12:00:00.250Z");
        // Both forms name the same moment, but only the one with Z is accepted.
        QTest::newRow("offset instead of Z") << replaced("12:00:00Z", "12:00:00+00:00");
        QTest::newRow("no device") << replaced("\"device\"", "\"writer\"");
        QTest::newRow("layout without sources") << replaced("\"sources\"", "\"folders2\"");
        // Trailing spaces are still valid JSON, so only the size can make this file unusable.
        QTest::newRow("larger than the limit") << good + QByteArray(LayoutSync::maximumFileSize, ' ');
    }

    void unusableFileCountsAsNoFile()
    {
        QFETCH(QByteArray, bytes);
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes", state("Mail Notes"));
        FileContents::write(cloud.file(), bytes);

        QVERIFY(!mac.pull());
        QCOMPARE(describe(mac.store().state().order), "Mail Notes");

        mac.update();
        QCOMPARE(cloud.payload()->device, mac.sync().device());
        QCOMPARE(describe(cloud.payload()->state.order), "Mail Notes");
    }

    void editsPushOnceTwoSecondsAfterTheLast()
    {
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes Chess", state("Mail Notes Chess"));
        mac.update();
        const QDateTime firstPush = cloud.payload()->modified;

        // Edits fall at 1 s and 2 s. A delay counted from the first would push at 3 s; counted
        // from the last it is 4 s. The check at 3.999 s still finds the old file, and one more
        // millisecond brings the push.
        cloud.clock.advance(1s);
        mac.store().commit(order("Notes Mail Chess"));
        cloud.clock.advance(1s);
        mac.store().commit(order("Chess Notes Mail"));
        cloud.clock.advance(1999ms);
        // Settling before checking that nothing happened matters: a write still under way on the
        // file thread would otherwise go unnoticed.
        mac.settle();
        QCOMPARE(cloud.payload()->modified, firstPush);

        cloud.clock.advance(1ms);
        mac.settle();
        const SyncPayload pushed = *cloud.payload();
        // Four seconds after the start is a whole second, so the date in the file can equal the
        // clock exactly.
        QCOMPARE(pushed.modified, cloud.clock.now());
        QCOMPARE(describe(pushed.state.order), "Chess Notes Mail");
        QCOMPARE(mac.sync().lastSynced(), pushed.modified);
    }

    void switchingOffStopsPendingAndLaterPushes()
    {
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes", state("Mail Notes"));
        mac.update();
        const QByteArray pushed = FileContents::read(cloud.file());

        // This push is still waiting when sync is switched off. The three seconds after that pass
        // the moment it was due, and the second commit checks that later edits don't start a new
        // one.
        mac.store().commit(order("Notes Mail"));
        mac.syncSwitch = false;
        mac.sync().update();
        cloud.clock.advance(3s);
        mac.store().commit(order("Mail Notes"));
        cloud.clock.advance(1min);
        mac.settle();

        QCOMPARE(FileContents::read(cloud.file()), pushed);
        QVERIFY(!mac.sync().isRunning());
        QVERIFY(!mac.store().keepsForeignApps());
    }

    void pullsEveryThirtySecondsWithOneTimer()
    {
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes", state("Mail Notes"));
        cloud.clock.advance(1s);  // the store's save is done
        // The second call finds sync running and must not add a timer, or each half minute would
        // bring two pulls.
        mac.sync().update();
        mac.sync().update();
        QCOMPARE(cloud.clock.pendingCount(), 1);  // the pull timer, once
        mac.settle();

        // Sync started at 1 s, so the timer is due at 31 s. The clock goes to 2 s here, then to
        // 30.999 s, where the old order still stands, and the last millisecond brings the pull.
        cloud.clock.advance(1s);
        cloud.put(otherDevice, cloud.clock.now(), state("Notes Mail"));
        QTest::ignoreMessage(QtInfoMsg, qPrintable(appliedMessage));
        cloud.clock.advance(28999ms);
        mac.settle();
        QCOMPARE(describe(mac.store().state().order), "Mail Notes");
        cloud.clock.advance(1ms);
        mac.settle();
        QCOMPARE(describe(mac.store().state().order), "Notes Mail");

        // A second round shows that the timer repeats, thirty seconds after the first pull.
        cloud.put(otherDevice, cloud.clock.now().addSecs(1), state("Mail Notes"));
        QTest::ignoreMessage(QtInfoMsg, qPrintable(appliedMessage));
        cloud.clock.advance(30s);
        mac.settle();
        QCOMPARE(describe(mac.store().state().order), "Mail Notes");
    }

    void appliedLayoutIsNotPushedBackAndDropsAPendingPush()
    {
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes Chess", state("Mail Notes Chess"));
        mac.update();

        cloud.clock.advance(1s);
        mac.store().commit(order("Notes Mail Chess"));  // pushed in 2 s unless something newer lands
        // Dated one second after the first push, so it counts as newer than what this Mac last
        // synced.
        cloud.put(otherDevice, cloud.clock.now(), state("Chess Mail Notes"));
        QTest::ignoreMessage(QtInfoMsg, qPrintable(appliedMessage));
        QVERIFY(mac.pull());
        // Long enough for two pushes that must not come: the one waiting since the commit, and one
        // that applying the layout itself might have set off.
        cloud.clock.advance(5s);
        mac.settle();

        QCOMPARE(cloud.payload()->device, otherDevice);
        QCOMPARE(describe(mac.store().state().order), "Chess Mail Notes");
    }

    // The file is read on another thread; a local change or a stop made
    // before the read comes back wins over the newer layout it brings.
    void readOvertakenByLocalChangeOrStopIsNotApplied_data()
    {
        QTest::addColumn<bool>("readByUpdate");
        QTest::addColumn<bool>("switchOff");
        QTest::newRow("local change while pulling") << false << false;
        QTest::newRow("local change while update reads") << true << false;
        QTest::newRow("switched off while pulling") << false << true;
    }

    void readOvertakenByLocalChangeOrStopIsNotApplied()
    {
        QFETCH(bool, readByUpdate);
        QFETCH(bool, switchOff);
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes Chess", state("Mail Notes Chess"));
        mac.update();
        const QDateTime lastSynced = mac.sync().lastSynced();
        cloud.put(otherDevice, cloud.clock.now().addSecs(1), state("Chess Mail Notes"));

        // The result of the read is only taken in during settle(), so what happens in between
        // comes before it, as a user's edit would.
        if (readByUpdate)
            mac.sync().update();
        else
            mac.sync().pull();
        if (switchOff) {
            mac.syncSwitch = false;
            mac.sync().update();
        } else {
            mac.store().commit(order("Notes Mail Chess"));
        }
        mac.settle();

        QCOMPARE(describe(mac.store().state().order), switchOff ? "Mail Notes Chess" : "Notes Mail Chess");
        // The layout that was passed over isn't recorded as synced, so its date doesn't block a
        // later pull.
        QCOMPARE(mac.sync().lastSynced(), lastSynced);
        cloud.clock.advance(2s);
        mac.settle();
        // After a local change the push goes out two seconds later and replaces the other Mac's
        // file. After switching off nothing is written, and that file stays.
        QCOMPARE(cloud.payload()->device, switchOff ? otherDevice : mac.sync().device());
    }

    // The launcher waits on a pull before it shows: its completion runs once,
    // after the pulled layout is in the store, and at once while sync is off.
    void pullCompletesOnceAfterTheLayoutLanded_data()
    {
        QTest::addColumn<bool>("syncSwitch");
        QTest::addColumn<bool>("newerRemote");
        QTest::addColumn<bool>("localChangeWhileReading");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("order");
        QTest::newRow("newer layout of another device") << true << true << false << true << "Chess Mail Notes";
        // The remote layout is dated one second before the last sync, so the file is read but not
        // applied.
        QTest::newRow("nothing newer") << true << false << false << false << "Mail Notes Chess";
        QTest::newRow("overtaken by a local change") << true << true << true << false << "Notes Mail Chess";
        QTest::newRow("sync off") << false << true << false << false << "Mail Notes Chess";
    }

    void pullCompletesOnceAfterTheLayoutLanded()
    {
        QFETCH(bool, syncSwitch);
        QFETCH(bool, newerRemote);
        QFETCH(bool, localChangeWhileReading);
        QFETCH(bool, applied);
        QFETCH(QString, order);
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes Chess", state("Mail Notes Chess"));
        mac.update();
        // Switched without another update(), so pull() has to ask the switch itself.
        mac.syncSwitch = syncSwitch;
        cloud.put(otherDevice, cloud.clock.now().addSecs(newerRemote ? 1 : -1), state("Chess Mail Notes"));
        if (applied)
            QTest::ignoreMessage(QtInfoMsg, qPrintable(appliedMessage));

        // A list and not a flag, so that a completion that runs twice shows up as two entries.
        QList<bool> outcomes;
        QString orderWhenDone;
        // The order is noted inside the completion, which shows that the layout is already in the
        // store when it runs. The captured locals must still exist then, and settle() below sees
        // to that.
        mac.sync().pull([&](bool wasApplied) {
            outcomes.append(wasApplied);
            orderWhenDone = describe(mac.store().state().order);
        });
        QCOMPARE(outcomes.size(), syncSwitch ? 0 : 1);  // a read runs on the file thread
        // The fetched QString named order hides the helper of that name, hence the qualified call.
        if (localChangeWhileReading)
            mac.store().commit(LayoutText::order("Notes Mail Chess"));
        mac.settle();

        QCOMPARE(outcomes, QList<bool>{applied});
        QCOMPARE(orderWhenDone, order);
    }

    // Reads and writes happen one at a time in the order asked: a pull right
    // after a push reads what the push wrote, never the file it replaced.
    void pullAfterPushReadsThePushedFile()
    {
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes Chess", state("Mail Notes Chess"));
        mac.update();
        cloud.clock.advance(1s);
        // Dated 1 s, while the last sync was at 0 s. A pull that read this file before the push
        // replaced it would therefore apply it and undo the commit.
        cloud.put(otherDevice, cloud.clock.now(), state("Chess Mail Notes"));
        mac.store().commit(order("Notes Mail Chess"));

        cloud.clock.advance(2s);  // the push is asked for
        // Asked for without settling first, so the write may still be under way. The pull then
        // finds this Mac's own device id and applies nothing.
        mac.sync().pull();
        mac.settle();

        QCOMPARE(describe(mac.store().state().order), "Notes Mail Chess");
        QCOMPARE(cloud.payload()->device, mac.sync().device());
        QCOMPARE(mac.sync().lastSynced(), cloud.clock.now());
    }

    void pushAskedForJustBeforeQuitLands()
    {
        Cloud cloud;
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes Chess", state("Mail Notes Chess"));
        mac.update();
        mac.store().commit(order("Chess Notes Mail"));
        cloud.clock.advance(2s);

        // There is no settle() after the clock moves: taking down the old sync object has to
        // finish the write that was asked for.
        mac.restart();

        QCOMPARE(describe(cloud.payload()->state.order), "Chess Notes Mail");
    }

    void failedPushKeepsLastSynced()
    {
        Cloud cloud;
        // A plain file with the folder's name keeps the folder from being made, so the write
        // fails.
        FileContents::write(cloud.folder() + "/Zelo Launch", "a file where the folder belongs");
        Machine mac(cloud.clock, cloud.folder());
        mac.arrange("Mail Notes", state("Mail Notes"));

        mac.update();

        // A failed write doesn't stop sync. The last synced date stays unset both in memory and in
        // the defaults, so this Mac still counts as never synced.
        QVERIFY(mac.sync().isRunning());
        QVERIFY(!mac.sync().lastSynced().isValid());
        QVERIFY(!mac.defaults().contains(LayoutSync::lastSyncedKey));
    }

    // Two Macs share one iCloud Drive folder; the second lacks Chess.
    void twoMachinesKeepOneLayout()
    {
        Cloud cloud;
        Machine first(cloud.clock, cloud.folder());
        Machine second(cloud.clock, cloud.folder());
        first.arrange("Mail Notes Chess", withSources(state("Mail f1", "f1=Chess,Notes"), {"/first/Apps"}));
        second.arrange("Mail Notes Maps", withSources(state("Maps Notes Mail"), {"/second/Apps"}));
        // With equal ids each Mac would take the other's pushes for its own and skip them.
        QVERIFY(first.sync().device() != second.sync().device());

        first.update();
        cloud.clock.advance(1s);
        QTest::ignoreMessage(QtInfoMsg, qPrintable(appliedMessage));
        // This Mac has never synced and finds another Mac's file, so starting sync applies that
        // layout instead of pushing its own over it.
        second.update();

        // The folder keeps Chess, which only the first has, and shows one app here.
        QCOMPARE(second.store().state().folders.value(folderID("f1")).apps, keys("Chess Notes"));
        // Maps isn't in the first Mac's layout, so it comes after what that layout orders.
        QCOMPARE(describe(second.store().entries()), "Mail f1(Notes) Maps");
        QCOMPARE(second.store().state().sources, QStringList{"/second/Apps"});
        QCOMPARE(second.sync().lastSynced(), first.sync().lastSynced());
        cloud.clock.advance(5s);
        second.settle();
        QCOMPARE(cloud.payload()->device, first.sync().device());  // not pushed back

        second.store().commit(order("f1 Maps Mail"));
        cloud.clock.advance(2s);
        second.settle();
        const SyncPayload pushed = *cloud.payload();
        QCOMPARE(pushed.device, second.sync().device());
        // Chess went through a Mac that lacks it and is still in the folder; otherwise the first
        // Mac would lose it from f1 on its next pull.
        QCOMPARE(pushed.state.folders.value(folderID("f1")).apps, keys("Chess Notes"));
        QVERIFY(pushed.state.sources.isEmpty());

        // Only one message is announced although both timers fire within the thirty seconds: the
        // second Mac finds its own push in the file and skips it.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(appliedMessage));
        cloud.clock.advance(30s);  // the first machine's timer pulls
        first.settle();
        second.settle();
        // Maps was pushed as part of the order but isn't installed here, so it isn't shown.
        QCOMPARE(describe(first.store().entries()), "f1(Chess,Notes) Mail");
        QCOMPARE(first.store().state().sources, QStringList{"/first/Apps"});
        QCOMPARE(first.sync().lastSynced(), pushed.modified);
        // Time enough for a push by the first Mac. The file must still name the second, or the two
        // would keep sending the same layout back and forth.
        cloud.clock.advance(5s);
        first.settle();
        second.settle();
        QCOMPARE(cloud.payload()->device, second.sync().device());
    }
};

QTEST_GUILESS_MAIN(TestLayoutSync)
#include "tst_LayoutSync.moc"
