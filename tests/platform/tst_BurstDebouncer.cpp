/*
 * Tests a debouncer that runs its action after 400 ms of quiet, or after 2 s when the triggers do
 * not pause. Time comes from a manual scheduler and moves only through advance, so the counts are
 * exact and nothing really waits.
 */
#include "BurstDebouncer.h"
#include "ManualScheduler.h"

#include <QTest>

using namespace std::chrono_literals;

class TestBurstDebouncer : public QObject {
    Q_OBJECT

private slots:
    // Triggers every `every` for `lasting`; the runs seen by then and after
    // the quiet delay that follows.
    void runsWhenQuietOrWhenTheBurstLastsLongest_data()
    {
        QTest::addColumn<int>("every");
        QTest::addColumn<int>("lasting");
        QTest::addColumn<int>("runsDuring");
        QTest::addColumn<int>("runsAfter");
        QTest::newRow("one trigger") << 1000 << 1 << 1 << 0;
        // The last of nine triggers falls at 800, so the run is due at 1200, after the loop has
        // ended at 900.
        QTest::newRow("a short burst") << 100 << 900 << 0 << 1;
        // A gap as long as the quiet delay ends a burst.
        QTest::newRow("sparse triggers") << 400 << 1200 << 3 << 0;
        // The limit forces a run about 2 s in. Later triggers, the last at 2400, start a new burst
        // that ends in the quiet delay.
        QTest::newRow("a burst past the longest delay") << 100 << 2500 << 1 << 1;
        QTest::newRow("a burst of two longest delays and more") << 50 << 5000 << 2 << 1;
    }

    void runsWhenQuietOrWhenTheBurstLastsLongest()
    {
        QFETCH(int, every);
        QFETCH(int, lasting);
        QFETCH(int, runsDuring);
        QFETCH(int, runsAfter);
        ManualScheduler scheduler;
        int runs = 0;
        BurstDebouncer debouncer(scheduler, this, 400ms, 2s, [&] { ++runs; });
        for (int elapsed = 0; elapsed < lasting; elapsed += every) {
            debouncer.trigger();
            scheduler.advance(std::chrono::milliseconds(every));
        }
        QCOMPARE(runs, runsDuring);
        scheduler.advance(400ms);
        QCOMPARE(runs, runsDuring + runsAfter);
        // A long stretch without triggers must add no run.
        scheduler.advance(10s);
        QCOMPARE(runs, runsDuring + runsAfter);
        QVERIFY(!debouncer.isPending());
    }

    void oneCheckWaitsAtATime()
    {
        ManualScheduler scheduler;
        BurstDebouncer debouncer(scheduler, this, 400ms, 2s, [] {});
        for (int i = 0; i < 100; ++i)
            debouncer.trigger();
        // A hundred triggers share one scheduled check and do not queue one each.
        QCOMPARE(scheduler.pendingCount(), 1);
    }

    void nothingRunsOnceItIsGone()
    {
        ManualScheduler scheduler;
        int runs = 0;
        {
            BurstDebouncer debouncer(scheduler, this, 400ms, 2s, [&] { ++runs; });
            debouncer.trigger();
        }
        // The trigger's check was still waiting when the debouncer was destroyed; past both delays
        // it must not run.
        scheduler.advance(5s);
        QCOMPARE(runs, 0);
    }
};

QTEST_GUILESS_MAIN(TestBurstDebouncer)
#include "tst_BurstDebouncer.moc"
