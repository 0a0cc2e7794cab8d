/*
 * Checks how a hot key given as a virtual key code and modifier mask becomes a grab of an X
 * keycode and X modifiers, and how key events reach its action. HotKey::create registers through
 * SharedKeyGrabs, which sits on a fake grabber that records what is held and delivers events on
 * demand. The hot key's lifetime is the registration's lifetime, so it is declared after the grabs
 * it uses.
 */
#include "FakeKeyGrabber.h"
#include "HotKey.h"
#include "VirtualKeyCodes.h"

#include <QTest>

namespace {

// The same key twice: 49 is what create is given, 65 is the X keycode it has to be grabbed as.
constexpr quint32 space = 49;
constexpr quint32 shiftCommand = 0x200 | 0x100;
constexpr quint32 xSpace = 65;
constexpr quint16 xShiftSuper = VirtualKeyCodes::xShift | VirtualKeyCodes::xMod4;

} // namespace

class TestHotKey : public QObject {
    Q_OBJECT

private slots:
    void aPressRunsTheActionOnce()
    {
        FakeKeyGrabber grabber;
        SharedKeyGrabs grabs(grabber);
        int runs = 0;
        auto hotKey = HotKey::create(space, shiftCommand, [&] { ++runs; }, grabs);
        QVERIFY(hotKey);
        QCOMPARE(grabber.held, QSet<quint64>{FakeKeyGrabber::key(xSpace, xShiftSuper)});

        grabber.deliver({xSpace, xShiftSuper, true, false});
        grabber.deliver({xSpace, xShiftSuper, true, true});
        grabber.deliver({xSpace, xShiftSuper, false, false});
        // Locked capitals must not disable the hot key, so this press counts as the second run,
        // while the event with its last flag set and the release add none.
        grabber.deliver({xSpace, quint16(xShiftSuper | VirtualKeyCodes::xLock), true, false});
        QCOMPARE(runs, 2);
        grabber.deliver({xSpace, VirtualKeyCodes::xMod4, true, false});
        QCOMPARE(runs, 2);
    }

    void releasingItEndsTheRegistration()
    {
        FakeKeyGrabber grabber;
        SharedKeyGrabs grabs(grabber);
        int runs = 0;
        auto hotKey = HotKey::create(space, shiftCommand, [&] { ++runs; }, grabs);
        hotKey.reset();
        QVERIFY(grabber.held.isEmpty());
        grabber.deliver({xSpace, xShiftSuper, true, false});
        QCOMPARE(runs, 0);
    }

    // Applying the settings again builds the new hot key before or after the
    // old one goes: either way one grab stays and one action runs.
    void replacingItWithTheSameCombinationKeepsOneGrab()
    {
        FakeKeyGrabber grabber;
        SharedKeyGrabs grabs(grabber);
        int oldRuns = 0;
        int newRuns = 0;
        auto hotKey = HotKey::create(space, shiftCommand, [&] { ++oldRuns; }, grabs);
        auto next = HotKey::create(space, shiftCommand, [&] { ++newRuns; }, grabs);
        // Both registrations share the grab until this drops the old one. If that released the key
        // outright, the new action would never run.
        hotKey = std::move(next);
        QCOMPARE(grabs.grabCount(), 1);
        QVERIFY(grabber.isHeld(xSpace, xShiftSuper));
        grabber.deliver({xSpace, xShiftSuper, true, false});
        QCOMPARE(oldRuns, 0);
        QCOMPARE(newRuns, 1);
    }

    void aRefusedOrUnknownKeyGivesNothing()
    {
        FakeKeyGrabber grabber;
        // Set before create, which makes its grab at once and reports the refusal by returning
        // nothing.
        grabber.refused.insert(FakeKeyGrabber::key(xSpace, xShiftSuper));
        SharedKeyGrabs grabs(grabber);
        QVERIFY(!HotKey::create(space, shiftCommand, [] {}, grabs));
        QVERIFY(!HotKey::create(0xFFFF, 0, [] {}, grabs));
        QVERIFY(grabber.held.isEmpty());
        QCOMPARE(grabs.grabCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHotKey)
#include "tst_HotKey.moc"
