/*
 * Tests a debouncer that runs its action once, 400 ms after the last trigger. Most checks step a
 * manual scheduler; the last uses the system scheduler and a real event loop.
 */
#include "Debouncer.h"
#include "ManualScheduler.h"

#include <QTest>

using namespace std::chrono_literals;

class TestDebouncer : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheLastTrigger()
    {
        ManualScheduler scheduler;
        int runs = 0;
        Debouncer debouncer(scheduler, this, 400ms, [&] { ++runs; });
        for (int i = 0; i < 10; ++i) {
            debouncer.trigger();
            scheduler.advance(30ms);
        }
        QCOMPARE(runs, 0);
        // The last trigger was at 270 and the loop ended at 300, so this reaches 399 ms of quiet,
        // one short of the delay.
        scheduler.advance(369ms);
        QCOMPARE(runs, 0);
        scheduler.advance(1ms);
        QCOMPARE(runs, 1);
        QVERIFY(!debouncer.isPending());
    }

    void cancelAndFlush()
    {
        ManualScheduler scheduler;
        int runs = 0;
        Debouncer debouncer(scheduler, this, 400ms, [&] { ++runs; });
        debouncer.trigger();
        debouncer.cancel();
        scheduler.advance(1s);
        QCOMPARE(runs, 0);
        // Flush only brings a pending run forward; after a cancel there is none.
        debouncer.flush();
        QCOMPARE(runs, 0);
        debouncer.trigger();
        debouncer.flush();
        QCOMPARE(runs, 1);
        // The flushed run must not come a second time when its original delay ends.
        scheduler.advance(1s);
        QCOMPARE(runs, 1);
    }

    void systemSchedulerRunsOnTheEventLoop()
    {
        int runs = 0;
        Debouncer debouncer(Scheduler::system(), this, 20ms, [&] { ++runs; });
        debouncer.trigger();
        debouncer.trigger();
        QTRY_COMPARE(runs, 1);
        QTest::qWait(50);
        QCOMPARE(runs, 1);
    }
};

QTEST_GUILESS_MAIN(TestDebouncer)
#include "tst_Debouncer.moc"
