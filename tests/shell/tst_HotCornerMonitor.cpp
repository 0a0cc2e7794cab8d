/*
 * Drives a HotCornerMonitor with a movable fake pointer and a clock advanced by hand, so that a
 * trigger can be placed to the millisecond. A test moves the pointer, advances the scheduler and
 * reads how often the trigger handler has run. A new position counts only at the next sample, and
 * samples come 50 ms apart; the wait of 220 ms runs from the sample that first finds the pointer
 * in the corner. The geometry is checked without any clock, through the static isInCorner.
 */
#include "HotCornerMonitor.h"
#include "ManualScheduler.h"
#include "PointerSource.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// Tests change these fields directly between two advances of the clock; nothing is announced to
// the monitor, which has to find the change by sampling.
class FakePointer final : public PointerSource {
public:
    QPointF position() const override { return at; }
    bool isButtonHeld() const override { return buttonHeld; }
    QList<QRectF> screenFrames() const override { return screens; }

    QPointF at{500, 500};
    bool buttonHeld = false;
    // A primary screen and one to its right, 200 points lower.
    QList<QRectF> screens{{0, 0, 1920, 1080}, {1920, 200, 1280, 800}};
};

// The monitor works on the pointer and scheduler declared above it, so they must be built before
// it and destroyed after it. The trigger handler captures this, so a Watch must stay where it was
// built.
struct Watch {
    FakePointer pointer;
    ManualScheduler scheduler;
    HotCornerMonitor monitor{pointer, scheduler};
    int triggers = 0;

    explicit Watch(HotCorner corner)
    {
        monitor.onTrigger = [this] { ++triggers; };
        monitor.setCorner(corner);
    }
};

const QPointF topLeft{0, 0};
const QPointF middle{900, 500};

} // namespace

class TestHotCornerMonitor : public QObject {
    Q_OBJECT

private slots:
    // A point 3 from both edges is still inside, 3.5 from either one is outside. Right and bottom
    // distances run from the end of the frame, not from the last pixel: on the primary screen 1920
    // - 1917 = 3 is in and 1920 - 1916.5 = 3.5 is out.
    void cornerTest_data()
    {
        QTest::addColumn<HotCorner>("corner");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<bool>("inside");
        QTest::newRow("top left, at the corner") << HotCorner::topLeft << QPointF(0, 0) << true;
        QTest::newRow("top left, 3 from both edges") << HotCorner::topLeft << QPointF(3, 3) << true;
        QTest::newRow("top left, 3.5 from the left") << HotCorner::topLeft << QPointF(3.5, 0) << false;
        QTest::newRow("top left, 3.5 from the top") << HotCorner::topLeft << QPointF(0, 3.5) << false;
        QTest::newRow("top right, last pixel") << HotCorner::topRight << QPointF(1919, 0) << true;
        QTest::newRow("top right, 3 from the edge") << HotCorner::topRight << QPointF(1917, 3) << true;
        QTest::newRow("top right, 3.5 from the edge") << HotCorner::topRight << QPointF(1916.5, 0) << false;
        QTest::newRow("bottom left") << HotCorner::bottomLeft << QPointF(0, 1079) << true;
        QTest::newRow("bottom left, 3.5 from the bottom") << HotCorner::bottomLeft << QPointF(0, 1076.5) << false;
        QTest::newRow("bottom right") << HotCorner::bottomRight << QPointF(1919, 1079) << true;
        QTest::newRow("top left, wrong corner") << HotCorner::topLeft << QPointF(1919, 0) << false;
        QTest::newRow("second screen, top left") << HotCorner::topLeft << QPointF(1920, 200) << true;
        QTest::newRow("second screen, bottom right") << HotCorner::bottomRight << QPointF(3199, 999) << true;
        QTest::newRow("second screen, top right") << HotCorner::topRight << QPointF(3199, 202) << true;
        // On no screen at all: the primary ends at x = 1920 and the second begins at y = 200.
        QTest::newRow("beside the second screen") << HotCorner::topRight << QPointF(3199, 0) << false;
        QTest::newRow("primary screen, near the second's corner") << HotCorner::topLeft << QPointF(500, 100) << false;
        // The height matches the second screen's bottom edge, but the point lies on the primary,
        // whose own bottom is 80 points further down.
        QTest::newRow("primary screen, left of the second's bottom") << HotCorner::bottomLeft << QPointF(1000, 1000) << false;
        QTest::newRow("none") << HotCorner::none << QPointF(0, 0) << false;
    }

    void cornerTest()
    {
        QFETCH(HotCorner, corner);
        QFETCH(QPointF, pointer);
        QFETCH(bool, inside);
        QCOMPARE(HotCornerMonitor::isInCorner(corner, pointer, FakePointer().screens), inside);
    }

    void restingInTheCornerTriggersOnceAfterTheDwell()
    {
        // Samples at 50 and 100 ms see the start position, the one at 150 ms sees the corner, and
        // the wait ends at 370 ms: nothing at 369, one trigger at 370.
        Watch watch(HotCorner::topLeft);
        watch.scheduler.advance(100ms);
        watch.pointer.at = topLeft;
        watch.scheduler.advance(50ms);  // the sample that finds it there
        watch.scheduler.advance(219ms);
        QCOMPARE(watch.triggers, 0);
        watch.scheduler.advance(1ms);
        QCOMPARE(watch.triggers, 1);

        watch.pointer.at = QPointF(2, 1);  // moving within the corner
        watch.scheduler.advance(3s);
        QCOMPARE(watch.triggers, 1);
    }

    void passingThroughTheCornerDoesNotTrigger()
    {
        // The sample at 50 ms starts a wait due at 270 ms. The pointer leaves at 150 ms, so the
        // sample at 200 ms cancels it in time.
        Watch watch(HotCorner::topLeft);
        watch.pointer.at = topLeft;
        watch.scheduler.advance(50ms);
        watch.scheduler.advance(100ms);
        watch.pointer.at = middle;
        watch.scheduler.advance(1s);
        QCOMPARE(watch.triggers, 0);
    }

    void leavingAndComingBackTriggersAgain()
    {
        Watch watch(HotCorner::bottomRight);
        const QPointF corner(1919, 1079);
        watch.pointer.at = corner;
        watch.scheduler.advance(1s);
        QCOMPARE(watch.triggers, 1);
        watch.pointer.at = middle;
        // One sample must see the pointer outside, or the monitor would not notice that it had
        // left.
        watch.scheduler.advance(50ms);
        watch.pointer.at = corner;
        // 50 ms to the next sample and 219 ms of the wait, which is one short of the trigger.
        watch.scheduler.advance(269ms);
        QCOMPARE(watch.triggers, 1);
        watch.scheduler.advance(1ms);
        QCOMPARE(watch.triggers, 2);
    }

    void theCornerOfAnotherScreenTriggers()
    {
        Watch watch(HotCorner::topLeft);
        watch.pointer.at = QPointF(1921, 201);
        watch.scheduler.advance(1s);
        QCOMPARE(watch.triggers, 1);
    }

    void samplesWithAButtonHeldNeitherStartNorCancelTheWait()
    {
        Watch watch(HotCorner::topLeft);
        watch.pointer.buttonHeld = true;
        watch.pointer.at = topLeft;
        watch.scheduler.advance(1s);
        QCOMPARE(watch.triggers, 0);

        watch.pointer.buttonHeld = false;
        watch.scheduler.advance(50ms);  // the wait starts
        watch.pointer.buttonHeld = true;
        watch.pointer.at = middle;  // a drag out of the corner...
        watch.scheduler.advance(100ms);
        watch.pointer.at = topLeft;  // ...and back, before the wait ends
        // The wait began at 1050 ms and ends at 1270 ms, inside this advance, with the button
        // still held.
        watch.scheduler.advance(200ms);
        QCOMPARE(watch.triggers, 1);
    }

    void noneStopsSamplingAndTheSameCornerKeepsOneTimer()
    {
        Watch watch(HotCorner::topLeft);
        // The one pending entry is the sampling timer; a second one would mean that setting the
        // corner again had started another.
        QCOMPARE(watch.scheduler.pendingCount(), 1);
        for (int i = 0; i < 3; ++i)
            watch.monitor.setCorner(HotCorner::topLeft);
        QCOMPARE(watch.scheduler.pendingCount(), 1);
        QVERIFY(watch.monitor.isSampling());

        watch.monitor.setCorner(HotCorner::none);
        QVERIFY(!watch.monitor.isSampling());
        QCOMPARE(watch.scheduler.pendingCount(), 0);
        watch.pointer.at = topLeft;
        watch.scheduler.advance(2s);
        QCOMPARE(watch.triggers, 0);

        watch.monitor.setCorner(HotCorner::topLeft);
        watch.scheduler.advance(1s);
        QCOMPARE(watch.triggers, 1);
    }

    void changingTheCornerKeepsAPendingWait()
    {
        Watch watch(HotCorner::topLeft);
        watch.pointer.at = topLeft;
        watch.scheduler.advance(100ms);
        watch.monitor.setCorner(HotCorner::topLeft);
        // The wait began at 50 ms and is due at 270 ms, exactly here. Had setting the corner again
        // dropped it, the next sample at 150 ms would have put the trigger off to 370 ms.
        watch.scheduler.advance(170ms);
        QCOMPARE(watch.triggers, 1);
    }
};

QTEST_GUILESS_MAIN(TestHotCornerMonitor)
#include "tst_HotCornerMonitor.moc"
