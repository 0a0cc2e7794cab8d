/*
 * Checks the timing of the onboarding animations to the millisecond. Except in the last test, a
 * ManualScheduler stands in for real time: a test starts a sequence, loop or reveal, moves the
 * clock to an absolute time and reads the state there. The data rows sit on both sides of a
 * change, such as 1249 and 1250, so a timer that is off by one millisecond fails. The last test
 * uses the system scheduler, because it concerns timers that come due together in a real event
 * loop.
 */
#include "ManualScheduler.h"
#include "PulseLoop.h"
#include "RevealState.h"
#include "WelcomeSequence.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Moves a manual clock to absolute times since the start of a test.
class Clock {
public:
    // Time counts from zero at construction, so make the Clock before the scheduler has been
    // advanced.
    explicit Clock(ManualScheduler& scheduler) : m_scheduler(scheduler) {}
    void to(int milliseconds)
    {
        // The scheduler takes steps, not absolute times: after to(500), to(5000) advances it by
        // 4500. Times must therefore not go backwards within a test.
        m_scheduler.advance(std::chrono::milliseconds(milliseconds - m_at));
        m_at = milliseconds;
    }

private:
    ManualScheduler& m_scheduler;
    int m_at = 0;
};

} // namespace

class TestOnboardingTimelines : public QObject {
    Q_OBJECT

private slots:
    void welcomeSequence_data();
    void welcomeSequence();
    void welcomeStoppedEarlyEndsComplete();
    void keyCycle_data();
    void keyCycle();
    void pinchCycle_data();
    void pinchCycle();
    void stoppingMidCycleLeavesTheRestingState();
    void patternChangedWhileRunningStartsItsCycle();
    void revealAfterItsDelay();
    void loopStoppedByAnotherDueAtOnceRunsNoMore();
};

void TestOnboardingTimelines::welcomeSequence_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<qreal>("ring");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<bool>("text");
    QTest::newRow("start: the ring draws") << 0 << 1.0 << false << false;
    QTest::newRow("ring alone") << 1249 << 1.0 << false << false;
    QTest::newRow("mark at 1.25 s") << 1250 << 1.0 << true << false;
    QTest::newRow("mark alone") << 1749 << 1.0 << true << false;
    QTest::newRow("text at 1.75 s") << 1750 << 1.0 << true << true;
    // One advance of 10000 passes both the 1250 and the 1750 mark, so this row also covers several
    // timers coming due in a single step.
    QTest::newRow("and stays") << 10000 << 1.0 << true << true;
}

void TestOnboardingTimelines::welcomeSequence()
{
    QFETCH(int, at);
    QFETCH(qreal, ring);
    QFETCH(bool, mark);
    QFETCH(bool, text);
    ManualScheduler scheduler;
    WelcomeSequence sequence(scheduler);
    QCOMPARE(sequence.ring(), 0.0);
    sequence.setRunning(true);
    Clock(scheduler).to(at);
    QCOMPARE(sequence.ring(), ring);
    QCOMPARE(sequence.showMark(), mark);
    QCOMPARE(sequence.showText(), text);
    // The sequence stops by itself when the text appears, its last step.
    QCOMPARE(sequence.isRunning(), !text);
}

void TestOnboardingTimelines::welcomeStoppedEarlyEndsComplete()
{
    ManualScheduler scheduler;
    WelcomeSequence sequence(scheduler);
    QSignalSpy marks(&sequence, &WelcomeSequence::showMarkChanged);
    sequence.setRunning(true);
    Clock clock(scheduler);
    clock.to(500);
    // Stopping at 500, before either the mark or the text is due, must show both at once instead
    // of leaving the page half empty.
    sequence.setRunning(false);
    QVERIFY(sequence.showMark());
    QVERIFY(sequence.showText());
    QCOMPARE(marks.count(), 1);
    // Well past 1250 and 1750, when a timer left over from the run would have fired.
    clock.to(5000);
    QCOMPARE(marks.count(), 1);
    QCOMPARE(scheduler.pendingCount(), 0);
}

void TestOnboardingTimelines::keyCycle_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("waits first") << 1599 << false;
    QTest::newRow("down at 1.6 s") << 1600 << true;
    QTest::newRow("held") << 1759 << true;
    QTest::newRow("up after 0.16 s") << 1760 << false;
    // A key cycle is 1600 of waiting and 160 of pressing, 1760 in all, so the second press starts
    // at 3360 and ends at 3520.
    QTest::newRow("second press") << 1760 + 1600 << true;
    QTest::newRow("second release") << 2 * 1760 << false;
}

void TestOnboardingTimelines::keyCycle()
{
    QFETCH(int, at);
    QFETCH(bool, pressed);
    ManualScheduler scheduler;
    PulseLoop loop(PulseLoop::Pattern::KeyPress, scheduler);
    loop.setRunning(true);
    Clock(scheduler).to(at);
    QCOMPARE(loop.isActive(), pressed);
}

void TestOnboardingTimelines::pinchCycle_data()
{
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("pinched");
    QTest::newRow("open at first") << 499 << false;
    QTest::newRow("together at 0.5 s") << 500 << true;
    QTest::newRow("held") << 1599 << true;
    QTest::newRow("apart at 1.6 s") << 1600 << false;
    QTest::newRow("resting") << 2499 << false;
    // The hold lasts from 500 to 1600 and the next one starts at 2500, so the pinch repeats every
    // 2000 after its first wait of 500.
    QTest::newRow("next cycle at 2.5 s") << 2500 << true;
}

void TestOnboardingTimelines::pinchCycle()
{
    QFETCH(int, at);
    QFETCH(bool, pinched);
    ManualScheduler scheduler;
    PulseLoop loop(PulseLoop::Pattern::Pinch, scheduler);
    loop.setRunning(true);
    Clock(scheduler).to(at);
    QCOMPARE(loop.isActive(), pinched);
}

void TestOnboardingTimelines::stoppingMidCycleLeavesTheRestingState()
{
    ManualScheduler scheduler;
    PulseLoop key(PulseLoop::Pattern::KeyPress, scheduler);
    PulseLoop pinch(PulseLoop::Pattern::Pinch, scheduler);
    key.setRunning(true);
    pinch.setRunning(true);
    Clock clock(scheduler);
    // Inside the first key press, which lasts from 1600 to 1760.
    clock.to(1650);
    QVERIFY(key.isActive());
    key.setRunning(false);
    QVERIFY(!key.isActive());
    // Inside the second pinch, which lasts from 2500 to 3600.
    clock.to(3000);
    QVERIFY(pinch.isActive());
    pinch.setRunning(false);
    QVERIFY(!pinch.isActive());
    // The spy is made after the stop, so it counts just the changes that a leftover timer would
    // cause.
    QSignalSpy presses(&key, &PulseLoop::activeChanged);
    clock.to(20000);
    QCOMPARE(presses.count(), 0);
    QCOMPARE(scheduler.pendingCount(), 0);
    // Shown again, a loop starts from its first wait.
    key.setRunning(true);
    clock.to(20000 + 1599);
    QVERIFY(!key.isActive());
    clock.to(20000 + 1600);
    QVERIFY(key.isActive());
}

// A view may set its pattern after it starts the loop: the loop then runs
// the new pattern's cycle from its first wait.
void TestOnboardingTimelines::patternChangedWhileRunningStartsItsCycle()
{
    ManualScheduler scheduler;
    PulseLoop loop(PulseLoop::Pattern::KeyPress, scheduler);
    loop.setRunning(true);
    Clock clock(scheduler);
    clock.to(1650);
    QVERIFY(loop.isActive());
    // The change comes in the middle of a press, so the active state has to drop at once while the
    // loop keeps running.
    loop.setPattern(PulseLoop::Pattern::Pinch);
    QVERIFY(loop.isRunning());
    QVERIFY(!loop.isActive());
    clock.to(1650 + 499);
    QVERIFY(!loop.isActive());
    // The new wait of 500 counts from the change at 1650, not from the start of the loop, so the
    // pinch is due at 2150.
    clock.to(1650 + 500);
    QVERIFY(loop.isActive());
    // A single pending timer shows that the old pattern's timer did not survive the change.
    QCOMPARE(scheduler.pendingCount(), 1);
}

void TestOnboardingTimelines::revealAfterItsDelay()
{
    ManualScheduler scheduler;
    RevealState reveal(scheduler);
    // The delay is in seconds, so 0.3 is due at 300 on the clock.
    reveal.setDelay(0.3);
    reveal.setRunning(true);
    Clock clock(scheduler);
    clock.to(299);
    QVERIFY(!reveal.shown());
    clock.to(300);
    QVERIFY(reveal.shown());

    RevealState early(scheduler);
    early.setDelay(2);
    early.setRunning(true);
    // Stopping early shows the content without waiting out the two seconds, so nothing stays
    // hidden.
    early.setRunning(false);
    QVERIFY(early.shown());
}

// A window that hides stops all of its loops from within one timer's
// action, while the others may be due in that same pass of the event loop.
void TestOnboardingTimelines::loopStoppedByAnotherDueAtOnceRunsNoMore()
{
    RevealState first(Scheduler::system());
    RevealState second(Scheduler::system());
    int secondShown = 0;
    connect(&second, &RevealState::shownChanged, this, [&secondShown] { ++secondShown; });
    // Both have the same default delay and can come due in one pass. Stopping the second from the
    // first's signal shows it at once, and its own timer must not report a second change
    // afterwards.
    connect(&first, &RevealState::shownChanged, &second, [&second] { second.setRunning(false); });
    first.setRunning(true);
    second.setRunning(true);
    QTRY_VERIFY(first.shown());
    // Gives the second's own timer time to fire, if it was not cancelled.
    QTest::qWait(50);
    QVERIFY(second.shown());
    QVERIFY(!second.isRunning());
    QCOMPARE(secondShown, 1);
}

// No window is needed, but the system scheduler needs the event loop of a core application.
QTEST_GUILESS_MAIN(TestOnboardingTimelines)
#include "tst_OnboardingTimelines.moc"
