/*
 * Feeds made-up scroll events to SwipeTracker and checks its answer to each: follow the finger,
 * snap to a page, consume the event or let it pass. Trackpad events carry their own times, while
 * wheel events all have time 0 and are timed by the ManualScheduler the tracker is built on. The
 * caller owns the current page and hands it in with every event, so a snap result does not move
 * the tracker to another page. Slots ending in _data supply the rows for the slot of the same
 * name.
 */
#include "ManualScheduler.h"
#include "SwipeTracker.h"

#include <QTest>

using Phase = ScrollEvent::Phase;

namespace {

// A round page width, so 10 points of travel are 1% of a page.
constexpr double width = 1000;

ScrollEvent padEvent(Phase phase, double time, double dx = 0, double dy = 0)
{
    return ScrollEvent{phase, false, true, dx, dy, time};
}

// Wheel units travel in the vertical delta, and negative units lead to the next page. The flags
// and the fixed time 0 set these events apart from those of padEvent().
ScrollEvent notch(double units)
{
    return ScrollEvent{Phase::none, false, false, 0, units, 0};
}

struct Move {
    double time;
    double dx;
};

// Begins a gesture at time 0, moves the finger and lifts it at the last
// move's time; returns the result of the lift and the shown offsets.
SwipeTracker::Result swipe(SwipeTracker& tracker, const QList<Move>& moves, int page, int pageCount,
                           QList<double>* shown = nullptr)
{
    // The tracker takes up changes once a gesture has begun; without this event the moves would
    // pass through.
    tracker.handle(padEvent(Phase::began, 0), width, page, pageCount);
    for (const Move& move : moves) {
        const auto result = tracker.handle(padEvent(Phase::changed, move.time, move.dx), width, page, pageCount);
        if (shown && result.asFollow())
            shown->append(result.asFollow()->offset);
    }
    // Lifting at the time of the last move leaves no pause that would slow the measured speed. The
    // list must not be empty, because last() needs an element.
    return tracker.handle(padEvent(Phase::ended, moves.last().time), width, page, pageCount);
}

// The first move comes one interval after start, not at start: evenMoves(5, -10, 0.02) runs from
// 0.02 to 0.10 s and travels -50 points.
QList<Move> evenMoves(int count, double dx, double interval, double start = 0)
{
    QList<Move> moves;
    for (int i = 1; i <= count; ++i)
        moves.append({start + i * interval, dx});
    return moves;
}

} // namespace

class SwipeTrackerTest : public QObject {
    Q_OBJECT

private slots:
    void swipeSettlesOnPage_data();
    void swipeSettlesOnPage();
    void rubberBandsPastTheEnds_data();
    void rubberBandsPastTheEnds();
    void settleVelocityFollowsTheSwipe_data();
    void settleVelocityFollowsTheSwipe();
    void verticalScrollingPassesWithItsMomentum();
    void momentumAfterASidewaysSwipeIsSwallowed();
    void changesOutsideAGesturePass();
    void wheelTurnsOnePagePerTurn_data();
    void wheelTurnsOnePagePerTurn();
    void wheelNotchesDoNotOutliveAReset();
};

// Two tests can turn a page: distance, with a limit between 19% and 21% of the width, and speed
// over the last 0.1 s. The flicks travel 40 or 50 points, 5% at most, so speed alone decides them.
// In the row that travels right and then flicks left, the net travel is 250 - 45 = 205 points,
// still past the distance limit. In the row with the slow end it is -102 points, short of the
// limit.
void SwipeTrackerTest::swipeSettlesOnPage_data()
{
    QTest::addColumn<QList<Move>>("moves");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("target");

    // Slow moves: 10 points every 0.06 s, two samples in the last 0.1 s, is
    // 333 points per second.
    QTest::newRow("21% left, slow: next page") << evenMoves(21, -10, 0.06) << 1 << 4 << 2;
    QTest::newRow("19% left, slow: same page") << evenMoves(19, -10, 0.06) << 1 << 4 << 1;
    QTest::newRow("21% right, slow: previous page") << evenMoves(21, 10, 0.06) << 1 << 4 << 0;
    QTest::newRow("19% right, slow: same page") << evenMoves(19, 10, 0.06) << 1 << 4 << 1;
    QTest::newRow("short fast flick left: next page") << evenMoves(5, -10, 0.02) << 1 << 4 << 2;
    QTest::newRow("short fast flick right: previous page") << evenMoves(5, 10, 0.02) << 2 << 4 << 1;
    // The target is kept inside the existing pages: there is none before page 0, and page 3 is the
    // last of four.
    QTest::newRow("flick right on page 0: stays") << evenMoves(5, 8, 0.02) << 0 << 4 << 0;
    QTest::newRow("flick left on the last page: stays") << evenMoves(5, -8, 0.02) << 3 << 4 << 3;
    // 250 points right, slowly, then a fast flick left: both tests hold and
    // the one for the previous page wins.
    QTest::newRow("fast left after travelling right: previous page")
        << evenMoves(5, 50, 0.06) + QList<Move>{{0.45, -15}, {0.46, -15}, {0.47, -15}} << 2 << 4 << 1;
    // Only the last 0.1 s count: a fast start and a slow end is no flick.
    QTest::newRow("fast start, slow end: same page")
        << evenMoves(5, -20, 0.01) + QList<Move>{{0.5, -1}, {0.56, -1}} << 1 << 4 << 1;
}

void SwipeTrackerTest::swipeSettlesOnPage()
{
    QFETCH(QList<Move>, moves);
    QFETCH(int, page);
    QFETCH(int, pageCount);
    QFETCH(int, target);

    ManualScheduler clock;
    SwipeTracker tracker(clock);
    const auto result = swipe(tracker, moves, page, pageCount);
    QVERIFY(result.asSnapTo());
    QCOMPARE(result.asSnapTo()->page, target);
    // Lifting the finger ends the drag, so the tracker must not keep an offset that would shift
    // the page once the snap has taken over.
    QCOMPARE(tracker.offset(), 0.0);
    QVERIFY(!tracker.isTracking());
}

void SwipeTrackerTest::rubberBandsPastTheEnds_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("dx");
    QTest::addColumn<bool>("banded");

    QTest::newRow("right on the first page") << 0 << 30.0 << true;
    QTest::newRow("left on the last page") << 2 << -30.0 << true;
    QTest::newRow("left on the first page") << 0 << -30.0 << false;
    QTest::newRow("right on the last page") << 2 << 30.0 << false;
    QTest::newRow("right in the middle") << 1 << 30.0 << false;
}

void SwipeTrackerTest::rubberBandsPastTheEnds()
{
    QFETCH(int, page);
    QFETCH(double, dx);
    QFETCH(bool, banded);

    ManualScheduler clock;
    SwipeTracker tracker(clock);
    QList<double> shown;
    // Ten moves of 30 points come to 300 points of travel in the direction of dx.
    swipe(tracker, evenMoves(10, dx, 0.05), page, 3, &shown);
    // Every move must give an offset to follow, the first one included; the index loop below
    // relies on it.
    QCOMPARE(shown.size(), 10);
    if (!banded) {
        // Away from the ends the page follows the finger one to one, so the last offset is 300 or
        // -300.
        QCOMPARE(shown.last(), 10 * dx);
        return;
    }
    // Each step shows less, never reaching 12% of the width, with the
    // finger's sign; the formula at 300 points: (1 - 1 / (300 / 120 * 0.55 + 1)) * 120.
    const double reach = 0.12 * width;
    for (int i = 1; i < shown.size(); ++i) {
        QVERIFY(std::abs(shown[i]) > std::abs(shown[i - 1]));
        QVERIFY(std::abs(shown[i]) - std::abs(shown[i - 1]) < std::abs(dx));
        QVERIFY(std::abs(shown[i]) < reach);
        QCOMPARE(shown[i] > 0, dx > 0);
    }
    // With reach = 120, 300 / 120 * 0.55 + 1 is 2.375, and (1 - 1 / 2.375) * 120 shows about 69.5
    // points for 300 travelled.
    QCOMPARE(std::abs(shown.last()), (1 - 1 / (300 / reach * 0.55 + 1)) * reach);
}

// The expected value is the finger's speed divided by the distance left to the target. For the
// first row the offset goes from -300 to -1000, so 1400 / 700 = 2. Going back to the same page,
// finger and page move in opposite directions, yet the result is positive: 200 / 100 = 2.
void SwipeTrackerTest::settleVelocityFollowsTheSwipe_data()
{
    QTest::addColumn<double>("velocity");
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("swipeOffset");
    QTest::addColumn<double>("expected");

    // From page 1 with the pages 1000 points wide.
    QTest::newRow("next page, 300 of 1000 travelled") << -1400.0 << 2 << -300.0 << 2.0;
    QTest::newRow("previous page, 500 travelled") << 1000.0 << 0 << 500.0 << 2.0;
    QTest::newRow("back to the same page") << 200.0 << 1 << 100.0 << 2.0;
    // Uncapped this would be 20000 / 700, about 28.6.
    QTest::newRow("capped at 12 per second") << -20000.0 << 2 << -300.0 << 12.0;
    // With zero distance left the result must stay finite; a plain division would not.
    QTest::newRow("nothing left to travel") << 5.0 << 1 << 0.0 << 5.0;
}

void SwipeTrackerTest::settleVelocityFollowsTheSwipe()
{
    QFETCH(double, velocity);
    QFETCH(int, target);
    QFETCH(double, swipeOffset);
    QFETCH(double, expected);

    QCOMPARE(SwipeTracker::settleVelocity(velocity, target, 1, width, swipeOffset), expected);
}

void SwipeTrackerTest::verticalScrollingPassesWithItsMomentum()
{
    ManualScheduler clock;
    SwipeTracker tracker(clock);
    QVERIFY(!tracker.handle(padEvent(Phase::began, 0), width, 1, 3).passes());
    // The first change decides the axis: 8 points down or up against 3 sideways makes the gesture
    // vertical. The beginning itself is held back, as no direction is known yet.
    QVERIFY(tracker.handle(padEvent(Phase::changed, 0.01, 3, -8), width, 1, 3).passes());
    // Sideways movement later in the same gesture does not turn it round.
    QVERIFY(tracker.handle(padEvent(Phase::changed, 0.02, -400, 0), width, 1, 3).passes());
    QVERIFY(tracker.handle(padEvent(Phase::ended, 0.03), width, 1, 3).passes());
    ScrollEvent coast = padEvent(Phase::none, 0.04, 0, -30);
    // Momentum arrives after the lift with no phase of its own, so the tracker has to remember
    // which way the gesture went.
    coast.momentum = true;
    QVERIFY(tracker.handle(coast, width, 1, 3).passes());
}

void SwipeTrackerTest::momentumAfterASidewaysSwipeIsSwallowed()
{
    ManualScheduler clock;
    SwipeTracker tracker(clock);
    swipe(tracker, evenMoves(3, -50, 0.02), 1, 3);
    ScrollEvent coast = padEvent(Phase::none, 0.1, -40);
    coast.momentum = true;
    // Letting the coasting through would scroll something else after the page has already turned.
    QCOMPARE(tracker.handle(coast, width, 2, 3), SwipeTracker::Result{SwipeTracker::Consume{}});
    // A tie between the axes counts as sideways.
    tracker.handle(padEvent(Phase::began, 1), width, 1, 3);
    // The new beginning replaces the sideways verdict of the earlier swipe, so this change is
    // judged afresh.
    QVERIFY(tracker.handle(padEvent(Phase::changed, 1.01, 5, 5), width, 1, 3).asFollow());
}

void SwipeTrackerTest::changesOutsideAGesturePass()
{
    ManualScheduler clock;
    SwipeTracker tracker(clock);
    QVERIFY(tracker.handle(padEvent(Phase::changed, 0, -50), width, 1, 3).passes());
    QVERIFY(tracker.handle(padEvent(Phase::ended, 0), width, 1, 3).passes());
    QCOMPARE(tracker.handle(padEvent(Phase::stationary, 0), width, 1, 3), SwipeTracker::Result{SwipeTracker::Consume{}});
}

// A turn takes four units in sum, and sideways travel plays no part. After a turn, 350 ms still
// lies inside the window and 351 ms is past it. In the row that keeps its sum, the -4 at 200 ms is
// stored, and the -1 at 351 ms releases it as one page.
void SwipeTrackerTest::wheelTurnsOnePagePerTurn_data()
{
    QTest::addColumn<QList<double>>("notches");  // units, one event each
    QTest::addColumn<QList<int>>("afterMs");     // time of each event
    QTest::addColumn<QList<int>>("pages");       // -1: swallowed, no page

    QTest::newRow("one notch does nothing") << QList<double>{-1} << QList<int>{0} << QList<int>{-1};
    QTest::newRow("three units do nothing") << QList<double>{-1, -1, -1} << QList<int>{0, 10, 20}
                                            << QList<int>{-1, -1, -1};
    QTest::newRow("four units down: next page")
        << QList<double>{-1, -1, -1, -1} << QList<int>{0, 10, 20, 30} << QList<int>{-1, -1, -1, 2};
    QTest::newRow("four units up: previous page")
        << QList<double>{2, 2} << QList<int>{0, 10} << QList<int>{-1, 0};
    QTest::newRow("a second turn within 0.35 s does not page")
        << QList<double>{-4, -4, -4} << QList<int>{0, 200, 350} << QList<int>{2, -1, -1};
    // The notches kept over the window page at once after it.
    QTest::newRow("the sum is kept across the window")
        << QList<double>{-4, -4, -1} << QList<int>{0, 200, 351} << QList<int>{2, -1, 2};
    QTest::newRow("last page clamps") << QList<double>{-9} << QList<int>{0} << QList<int>{3};
}

void SwipeTrackerTest::wheelTurnsOnePagePerTurn()
{
    QFETCH(QList<double>, notches);
    QFETCH(QList<int>, afterMs);
    QFETCH(QList<int>, pages);

    // The wheel never passes, and the page is what the caller shows: it
    // stays 1 here, as if each snap were still animating.
    ManualScheduler clock;
    SwipeTracker tracker(clock);
    const QDateTime start = clock.now();
    // Rows start on page 1 unless their first event is below -8, which selects page 3, the last of
    // four. A new row with such a first event has to expect results counted from page 3.
    const int page = notches.first() < -8 ? 3 : 1;
    for (int i = 0; i < notches.size(); ++i) {
        // The clock must be set before the event is handled, since the event's own time is 0.
        clock.setNow(start.addMSecs(afterMs[i]));
        const auto result = tracker.handle(notch(notches[i]), width, page, 4);
        QVERIFY(!result.passes());
        if (pages[i] < 0) {
            QCOMPARE(result, SwipeTracker::Result{SwipeTracker::Consume{}});
        } else {
            QVERIFY(result.asSnapTo());
            QCOMPARE(result.asSnapTo()->page, pages[i]);
            // A notch has no finger speed to hand on, so the snap starts from rest.
            QCOMPARE(result.asSnapTo()->velocity, 0.0);
        }
    }
}

void SwipeTrackerTest::wheelNotchesDoNotOutliveAReset()
{
    ManualScheduler clock;
    SwipeTracker tracker(clock);
    // Without the reset, -3 and the later -1 would add up to the four units that turn a page. The
    // clock stands still between them, so the reset is what clears the sum.
    tracker.handle(notch(-3), width, 1, 4);
    tracker.resetWheel();
    QCOMPARE(tracker.handle(notch(-1), width, 1, 4), SwipeTracker::Result{SwipeTracker::Consume{}});
}

QTEST_GUILESS_MAIN(SwipeTrackerTest)
#include "tst_SwipeTracker.moc"
