#include "FakeAccessibilityTrust.h"
#include "FakeKeyGrabber.h"
#include "GrabbedLaunchpadKeyTap.h"
#include "LaunchpadKeyEvent.h"
#include "LaunchpadKeyMonitor.h"
#include "LaunchpadKeyTap.h"
#include "ManualScheduler.h"
#include "VirtualKeyCodes.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(LaunchpadKeyEvent)
Q_DECLARE_METATYPE(LaunchpadKeyEvent::Decision)

using namespace std::chrono_literals;
using Type = LaunchpadKeyEvent::Type;
using Decision = LaunchpadKeyEvent::Decision;

namespace {

// Keeps the handler it was given, so a test can call it the way the system would. An empty handler
// means that no tap is in place.
class FakeTap final : public LaunchpadKeyTap {
public:
    // Counts the attempt before it can be refused, so installs includes refused tries; a refusal
    // leaves the handler as it was.
    bool install(Handler h) override
    {
        ++installs;
        if (!canInstall)
            return false;
        handler = std::move(h);
        return true;
    }
    void remove() override { handler = nullptr; }
    void enable() override { ++enables; }

    Handler handler;
    bool canInstall = true;
    int installs = 0;
    int enables = 0;
};

// The monitor is declared after the tap, trust and scheduler it is built on, so they exist before
// it and are destroyed after it.
struct Keys {
    FakeTap tap;
    FakeAccessibilityTrust trust;
    ManualScheduler scheduler;
    QList<QUrl> opened;
    LaunchpadKeyMonitor monitor{tap, trust, [this](const QUrl& url) { opened.append(url); }, scheduler};
    int presses = 0;

    Keys() { monitor.onPress = [this] { ++presses; }; }
};

LaunchpadKeyEvent keyEvent(Type type, quint32 code, quint64 flags = 0, bool repeat = false)
{
    LaunchpadKeyEvent event;
    event.type = type;
    event.keyCode = code;
    event.flags = flags;
    event.isRepeat = repeat;
    return event;
}

// Packs data1 with the key from bit 16 up, the state from bit 8 and the repeat flag in bit 0: key
// 13 with state 0x0A gives 0xD0A00, and its repeat 0xD0A01.
LaunchpadKeyEvent auxiliaryKey(quint32 key, quint32 state, int subtype = 8, quint32 repeatBit = 0)
{
    LaunchpadKeyEvent event;
    event.type = Type::systemDefined;
    event.subtype = subtype;
    event.data1 = qint64((key << 16) | (state << 8) | repeatBit);
    return event;
}

// The first value withholds the event from the system, the second calls onPress. A press does
// both.
const Decision pass{false, false};
const Decision swallow{true, false};
const Decision press{true, true};

} // namespace

class TestLaunchpadKeyMonitor : public QObject {
    Q_OBJECT

private slots:
    void keyTable_data()
    {
        QTest::addColumn<LaunchpadKeyEvent>("event");
        QTest::addColumn<Decision>("decision");
        QTest::newRow("F4 down") << keyEvent(Type::keyDown, 118) << press;
        QTest::newRow("launch key down") << keyEvent(Type::keyDown, 177) << press;
        QTest::newRow("F4 up") << keyEvent(Type::keyUp, 118) << swallow;
        QTest::newRow("F4 repeat") << keyEvent(Type::keyDown, 118, 0, true) << swallow;
        // Shift, control, option and command leave the key to the system, on release as well. Caps
        // lock and fn, further down, do not count, or F4 would stop working while caps lock is on.
        QTest::newRow("F4 with shift") << keyEvent(Type::keyDown, 118, 0x20000) << pass;
        QTest::newRow("F4 with control") << keyEvent(Type::keyDown, 118, 0x40000) << pass;
        QTest::newRow("F4 with option") << keyEvent(Type::keyDown, 118, 0x80000) << pass;
        QTest::newRow("launch key with command") << keyEvent(Type::keyDown, 177, 0x100000) << pass;
        QTest::newRow("F4 up with shift") << keyEvent(Type::keyUp, 118, 0x20000) << pass;
        QTest::newRow("F4 with caps lock") << keyEvent(Type::keyDown, 118, 0x10000) << press;
        QTest::newRow("F4 with fn") << keyEvent(Type::keyDown, 118, 0x800000) << press;
        QTest::newRow("F3") << keyEvent(Type::keyDown, 99) << pass;
        QTest::newRow("Launch Panel down") << auxiliaryKey(13, 0x0A) << press;
        // The repeat bit changes nothing for this key: 0xD0A01 presses just as 0xD0A00 does, while
        // a repeated F4 is swallowed without a press.
        QTest::newRow("Launch Panel repeated down") << auxiliaryKey(13, 0x0A, 8, 1) << press;
        QTest::newRow("Launch Panel up") << auxiliaryKey(13, 0x0B) << swallow;
        QTest::newRow("volume up") << auxiliaryKey(0, 0x0A) << pass;
        QTest::newRow("other subtype") << auxiliaryKey(13, 0x0A, 7) << pass;
        // Carries F4's code on purpose: the event's type has to rule it out, whatever the code
        // says.
        QTest::newRow("tap disabled") << keyEvent(Type::disabledByTimeout, 118) << pass;
        QTest::newRow("other event") << keyEvent(Type::other, 118) << pass;
    }

    void keyTable()
    {
        QFETCH(LaunchpadKeyEvent, event);
        QFETCH(Decision, decision);
        QCOMPARE(event.decide(), decision);

        Keys keys;
        keys.monitor.setEnabled(true);
        // The handler answers "let it through", the opposite of swallow.
        QCOMPARE(keys.tap.handler(event), !decision.swallow);
        QCOMPARE(keys.presses, decision.press ? 1 : 0);

        keys.monitor.onPress = nullptr;  // still swallowed without a callback
        QCOMPARE(keys.tap.handler(event), !decision.swallow);
    }

    void holdingF4PressesOnce()
    {
        Keys keys;
        keys.monitor.setEnabled(true);
        keys.tap.handler(keyEvent(Type::keyDown, 118));
        // Only the first down counts: the five repeats and the release add no press, so seven
        // events make one.
        for (int i = 0; i < 5; ++i)
            keys.tap.handler(keyEvent(Type::keyDown, 118, 0, true));
        keys.tap.handler(keyEvent(Type::keyUp, 118));
        QCOMPARE(keys.presses, 1);
    }

    void aDisabledTapIsEnabledAgain()
    {
        Keys keys;
        keys.monitor.setEnabled(true);
        // Both kinds of notice pass through and each one turns the tap on again, hence two
        // enables.
        QVERIFY(keys.tap.handler(keyEvent(Type::disabledByTimeout, 0)));
        QVERIFY(keys.tap.handler(keyEvent(Type::disabledByUserInput, 0)));
        QCOMPARE(keys.tap.enables, 2);
    }

    void enablingTwiceInstallsOneTapAndDisablingRemovesIt()
    {
        Keys keys;
        keys.monitor.setEnabled(true);
        keys.monitor.setEnabled(true);
        QCOMPARE(keys.tap.installs, 1);
        QVERIFY(keys.monitor.isRunning());
        keys.monitor.setEnabled(false);
        QVERIFY(!keys.tap.handler);
        QVERIFY(!keys.monitor.isRunning());
    }

    void aTapThatCannotBeMadeLeavesTheMonitorOff()
    {
        Keys keys;
        keys.tap.canInstall = false;
        keys.monitor.setEnabled(true);
        QVERIFY(!keys.monitor.isRunning());
        // A refused tap is not taken for a lacking permission: nothing is polled, and only another
        // setEnabled(true) tries again. That second call must not be skipped as a repeat of the
        // first.
        QVERIFY(!keys.monitor.needsPermission());
        QCOMPARE(keys.scheduler.pendingCount(), 0);
        keys.tap.canInstall = true;
        keys.monitor.setEnabled(true);
        QVERIFY(keys.monitor.isRunning());
    }

    void waitsForThePermissionAndStartsWhenGranted()
    {
        Keys keys;
        keys.trust.trusted = false;
        QSignalSpy needs(&keys.monitor, &LaunchpadKeyMonitor::needsPermissionChanged);
        keys.monitor.setEnabled(true);
        // Enabling again during the wait must not start a second poll, so one pending task is
        // expected below.
        keys.monitor.setEnabled(true);
        QVERIFY(keys.monitor.needsPermission());
        QCOMPARE(keys.scheduler.pendingCount(), 1);
        QCOMPARE(keys.tap.installs, 0);

        keys.scheduler.advance(4s);
        QCOMPARE(keys.tap.installs, 0);
        keys.trust.trusted = true;
        // The grant is noticed by the poll, not announced; the test relies only on a poll falling
        // due within these two seconds.
        keys.scheduler.advance(2s);
        QVERIFY(keys.monitor.isRunning());
        QVERIFY(!keys.monitor.needsPermission());
        // One change when the wait began and one when it ended; the second setEnabled(true) added
        // none.
        QCOMPARE(needs.count(), 2);
        QCOMPARE(keys.scheduler.pendingCount(), 0);
    }

    void disablingWhileWaitingEndsThePoll()
    {
        Keys keys;
        keys.trust.trusted = false;
        keys.monitor.setEnabled(true);
        keys.monitor.setEnabled(false);
        QCOMPARE(keys.scheduler.pendingCount(), 0);
        keys.trust.trusted = true;
        // With the poll gone, a grant alone starts nothing.
        keys.scheduler.advance(10s);
        QCOMPARE(keys.tap.installs, 0);
        QVERIFY(keys.monitor.needsPermission());  // kept until the next start
    }

    void requestPermissionOpensThePaneOnlyWhenStillUntrusted()
    {
        Keys keys;
        keys.monitor.requestPermission();
        // The prompt is asked for even when trust is already given; only the settings pane depends
        // on the answer.
        QCOMPARE(keys.trust.prompts, 1);
        QVERIFY(keys.opened.isEmpty());
        keys.trust.trusted = false;
        keys.monitor.requestPermission();
        QCOMPARE(keys.opened, QList<QUrl>{LaunchpadKeyMonitor::accessibilityPane});
    }

    void grabbedTapGrabsF4AndTheLaunchKeysWithoutModifiers()
    {
        FakeKeyGrabber grabber;
        // Puts the launch keysym on key code 128. The tap must turn 70 and 128 into 118 and 177,
        // the codes the monitor's decision knows.
        grabber.keysyms.insert(GrabbedLaunchpadKeyTap::launchKeysym, {128});
        SharedKeyGrabs grabs(grabber);
        GrabbedLaunchpadKeyTap tap(grabs);
        QList<LaunchpadKeyEvent> events;
        QVERIFY(tap.install([&](const LaunchpadKeyEvent& event) {
            events.append(event);
            return true;
        }));
        // An exact set: each key is grabbed with no modifiers alone, so a chord such as shift with
        // F4 is never taken.
        QCOMPARE(grabber.held, (QSet<quint64>{FakeKeyGrabber::key(70, 0), FakeKeyGrabber::key(128, 0)}));

        // The values are key code, modifiers, whether the key is down and whether it repeats. Caps
        // lock arrives as flagAlphaShift, which still makes a press.
        grabber.deliver({70, VirtualKeyCodes::xLock, true, false});
        grabber.deliver({70, 0, true, true});
        grabber.deliver({128, 0, false, false});
        QCOMPARE(events.size(), 3);
        QCOMPARE(events[0].keyCode, 118u);
        QCOMPARE(events[0].flags, VirtualKeyCodes::flagAlphaShift);
        QCOMPARE(events[0].decide(), press);
        QCOMPARE(events[1].decide(), swallow);
        QCOMPARE(events[2].keyCode, 177u);
        QCOMPARE(events[2].type, Type::keyUp);

        tap.remove();
        QVERIFY(grabber.held.isEmpty());
    }

    void aRefusedF4GrabLeavesTheMonitorOff()
    {
        FakeKeyGrabber grabber;
        grabber.refused.insert(FakeKeyGrabber::key(70, 0));
        SharedKeyGrabs grabs(grabber);
        GrabbedLaunchpadKeyTap tap(grabs);
        FakeAccessibilityTrust trust;
        ManualScheduler scheduler;
        LaunchpadKeyMonitor monitor(tap, trust, {}, scheduler);
        monitor.setEnabled(true);
        QVERIFY(!monitor.isRunning());
        // After a failed install no grab may be left behind, or the key would be dead for other
        // programs with nobody handling it.
        QVERIFY(grabber.held.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLaunchpadKeyMonitor)
#include "tst_LaunchpadKeyMonitor.moc"
