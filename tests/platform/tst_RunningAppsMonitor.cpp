#include "FakeWorkspace.h"
#include "ManualScheduler.h"
#include "RunningAppsMonitor.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <utility>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

RunningApplication app(qint64 processID, const QString& name)
{
    return {processID, u"/Apps/%1.app"_s.arg(name), u"com.example.%1"_s.arg(name.toLower()), true};
}

struct MonitorFixture {
    MonitorFixture()
        : monitor(workspace, clock, &pool)
        , changes(&monitor, &RunningAppsMonitor::changed)
        , launches(&monitor, &RunningAppsMonitor::launched)
    {
    }

    // Lets the read under way land.
    void settle()
    {
        pool.waitForDone();
        QCoreApplication::processEvents();
    }

    // The reads made so far just before the next timed read is due, and
    // then as it falls due.
    std::pair<int, int> readsAroundTheNextInterval(std::chrono::milliseconds interval = RunningAppsMonitor::interval)
    {
        clock.advance(interval - 1ms);
        settle();
        const int before = workspace.applicationReads();
        clock.advance(1ms);
        settle();
        return {before, workspace.applicationReads()};
    }

    QStringList launched() const
    {
        QStringList bundles;
        for (const QList<QVariant>& launch : launches)
            bundles.append(launch.first().value<RunningApplication>().bundlePath);
        return bundles;
    }

    FakeWorkspace workspace;
    ManualScheduler clock;
    QThreadPool pool;
    RunningAppsMonitor monitor;
    QSignalSpy changes;
    QSignalSpy launches;
};

} // namespace

class TestRunningAppsMonitor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<RunningApplication>(); }

    void reportsLaunchesOncePerAppAfterTheFirstRead()
    {
        MonitorFixture f;
        f.workspace.setApplications({app(10, u"Mail"_s)});
        f.monitor.start();
        f.settle();
        QCOMPARE(f.monitor.applications(), QList<RunningApplication>{app(10, u"Mail"_s)});
        QCOMPARE(f.changes.size(), 1);
        QVERIFY(f.launches.isEmpty()); // running before the launcher looked

        // A second process of a running app is no launch; a new app with two processes is one.
        f.workspace.setApplications({app(10, u"Mail"_s), app(11, u"Mail"_s), app(20, u"Maps"_s), app(21, u"Maps"_s)});
        f.clock.advance(RunningAppsMonitor::interval);
        f.settle();
        QCOMPARE(f.changes.size(), 2);
        QCOMPARE(f.launched(), QStringList{u"/Apps/Maps.app"_s});

        // An app that quits and starts again is launched again.
        f.workspace.setApplications({app(20, u"Maps"_s)});
        f.clock.advance(RunningAppsMonitor::interval);
        f.settle();
        f.workspace.setApplications({app(20, u"Maps"_s), app(30, u"Mail"_s)});
        f.clock.advance(RunningAppsMonitor::interval);
        f.settle();
        QCOMPARE(f.changes.size(), 4);
        QCOMPARE(f.launched(), (QStringList{u"/Apps/Maps.app"_s, u"/Apps/Mail.app"_s}));
    }

    void aFirstReadOfNothingStillCountsAsTheFirst()
    {
        MonitorFixture f;
        f.monitor.start();
        f.settle();
        QVERIFY(f.changes.isEmpty());
        f.workspace.setApplications({app(10, u"Mail"_s)});
        f.clock.advance(RunningAppsMonitor::interval);
        f.settle();
        QCOMPARE(f.launched(), QStringList{u"/Apps/Mail.app"_s});
    }

    void readsOnThePoolEveryIntervalAndStaysQuietWithoutChange()
    {
        MonitorFixture f;
        f.workspace.setApplications({app(10, u"Mail"_s)});
        f.monitor.start();
        f.monitor.refresh(); // a read is under way: no second one
        f.settle();
        QCOMPARE(f.workspace.applicationReads(), 1);

        QCOMPARE(f.readsAroundTheNextInterval(), std::pair(1, 2));
        QCOMPARE(f.changes.size(), 1);

        // On demand: at once, and the next timed read an interval after it.
        f.clock.advance(1s);
        f.monitor.refresh();
        f.settle();
        QCOMPARE(f.workspace.applicationReads(), 3);
        QCOMPARE(f.readsAroundTheNextInterval(), std::pair(3, 4));
        QCOMPARE(f.changes.size(), 1);
    }

    void readsLessOftenWhileNothingShowsTheRunningApps()
    {
        MonitorFixture f;
        f.monitor.setWatched(false);
        f.monitor.start();
        f.settle();
        QCOMPARE(f.readsAroundTheNextInterval(RunningAppsMonitor::unwatchedInterval), std::pair(1, 2));

        // A launch while unwatched still reaches the history.
        f.workspace.setApplications({app(10, u"Mail"_s)});
        f.clock.advance(RunningAppsMonitor::unwatchedInterval);
        f.settle();
        QCOMPARE(f.launched(), QStringList{u"/Apps/Mail.app"_s});

        // Shown again: read at once, then at the short interval.
        f.clock.advance(1s);
        f.monitor.setWatched(true);
        f.settle();
        QCOMPARE(f.workspace.applicationReads(), 4);
        QCOMPARE(f.readsAroundTheNextInterval(), std::pair(4, 5));
        f.monitor.setWatched(true); // no change: no read
        f.settle();
        QCOMPARE(f.workspace.applicationReads(), 5);
    }
};

QTEST_GUILESS_MAIN(TestRunningAppsMonitor)
#include "tst_RunningAppsMonitor.moc"
