/*
 * Plays events through fake input sources and checks that they reach the launcher as shows and
 * hides. Shell builds the whole chain: a test changes settings, apply() hands them to
 * ActivationWiring, and an event then comes in through the pointer, the key tap, the grabber or
 * the pinch monitor. Events end in TriggerRouting, whose callbacks change FakeLauncher, where
 * shows and hides are recorded. A changed setting has no effect here until apply() is called
 * again, and time moves only when a test advances the ManualScheduler.
 */
#include "ActivationWiring.h"
#include "FakeAccessibilityTrust.h"
#include "FakeKeyGrabber.h"
#include "LaunchSettings.h"
#include "LaunchpadKeyTap.h"
#include "ManualScheduler.h"
#include "PointerSource.h"
#include "TempHome.h"
#include "UserDefaults.h"
#include "VirtualKeyCodes.h"

#include <QTest>

using namespace std::chrono_literals;
using Trigger = TriggerRouting::Trigger;
using Action = TriggerRouting::Action;

Q_DECLARE_METATYPE(TriggerRouting::Trigger)
Q_DECLARE_METATYPE(TriggerRouting::Action)

namespace {

class FakePointer final : public PointerSource {
public:
    QPointF position() const override { return at; }
    bool isButtonHeld() const override { return false; }
    QList<QRectF> screenFrames() const override { return {{0, 0, 1920, 1080}}; }
    // Starts well away from the corners of the 1920 by 1080 screen, so a hot corner is not hit
    // until a test moves the pointer.
    QPointF at{900, 500};
};

class FakeTap final : public LaunchpadKeyTap {
public:
    bool install(Handler h) override
    {
        ++installs;
        handler = std::move(h);
        return true;
    }
    // Drops the handler but leaves installs as it is, so that counter gives the number of installs
    // over the whole test.
    void remove() override { handler = nullptr; }
    void enable() override {}
    Handler handler;
    int installs = 0;
};

class FakeDevices final : public MultitouchDevices {
public:
    bool isAvailable() const override { return true; }
    QList<Device> devices() override { return {7}; }
    void registerCallback(Device, FrameCallback c) override { callback = std::move(c); }
    void start(Device) override { ++starts; }
    void stop(Device) override {}
    FrameCallback callback;
    int starts = 0;
};

// The window controller: visible, or fading out after a hide.
struct FakeLauncher {
    // A hide leaves visible true and sets fading. Nothing here ends the fade by itself; the next
    // show does so by clearing the flag.
    bool visible = false;
    bool fading = false;
    int shows = 0;
    QList<bool> hides;

    // The callbacks hold this, so the launcher must stay in place for as long as the routing is
    // used. It reports itself as not visible during a fade, which turns the next toggle into a
    // show.
    TriggerRouting routing()
    {
        return TriggerRouting({[this] { return visible && !fading; },
                               [this] {
                                   ++shows;
                                   visible = true;
                                   fading = false;
                               },
                               [this](bool activatingPrevious) {
                                   hides.append(activatingPrevious);
                                   fading = true;
                               }});
    }
};

// Member order matters: members are built from ones declared above them, and wiring comes last, so
// it is destroyed first, while the objects it was given still exist.
struct Shell {
    TempHome home;
    UserDefaults defaults{home.paths().userDefaultsFile()};
    LaunchSettings settings{defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_qs)};
    FakePointer pointer;
    FakeTap tap;
    FakeAccessibilityTrust trust;
    FakeDevices devices;
    FakeKeyGrabber grabber;
    SharedKeyGrabs grabs{grabber};
    ManualScheduler scheduler;
    QList<QUrl> opened;
    FakeLauncher launcher;
    ActivationWiring wiring{{pointer, tap, trust, [this](const QUrl& url) { opened.append(url); }, devices, grabs,
                             scheduler},
                            launcher.routing()};

    void apply(bool onboardingComplete = true) { wiring.applyActivation(settings, defaults, onboardingComplete); }
};

constexpr quint32 xSpace = 65;
constexpr quint16 xShiftSuper = VirtualKeyCodes::xShift | VirtualKeyCodes::xMod4;

} // namespace

class TestActivationWiring : public QObject {
    Q_OBJECT

private slots:
    void routes_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<Action>("action");
        QTest::newRow("hot corner, hidden") << Trigger::hotCorner << false << Action::show;
        QTest::newRow("hot corner never hides") << Trigger::hotCorner << true << Action::nothing;
        QTest::newRow("pinch, hidden") << Trigger::pinch << false << Action::show;
        QTest::newRow("pinch while shown") << Trigger::pinch << true << Action::nothing;
        QTest::newRow("spread while hidden") << Trigger::spread << false << Action::nothing;
        QTest::newRow("spread, shown") << Trigger::spread << true << Action::hide;
        // These four triggers toggle, so each gets a row for either state; the enum number keeps
        // the row names apart.
        for (Trigger toggle : {Trigger::launchpadKey, Trigger::hotKey, Trigger::reopen, Trigger::statusItem}) {
            const QByteArray name = QByteArray::number(int(toggle));
            QTest::newRow("toggle " + name + ", hidden") << toggle << false << Action::show;
            QTest::newRow("toggle " + name + ", shown") << toggle << true << Action::hide;
        }
    }

    void routes()
    {
        QFETCH(Trigger, trigger);
        QFETCH(bool, visible);
        QFETCH(Action, action);
        QCOMPARE(TriggerRouting::action(trigger, visible), action);
    }

    void aTriggerDuringTheFadeOutShows()
    {
        FakeLauncher launcher;
        const TriggerRouting routing = launcher.routing();
        // The first press shows, the second hides with activatingPrevious set, and the third shows
        // again. The hot corner then finds the launcher visible and does nothing, so shows stays
        // at 2.
        routing.route(Trigger::launchpadKey);
        routing.route(Trigger::launchpadKey);
        QCOMPARE(launcher.hides, QList<bool>{true});
        routing.route(Trigger::launchpadKey);  // fading: counts as hidden
        QCOMPARE(launcher.shows, 2);
        routing.route(Trigger::hotCorner);
        QCOMPARE(launcher.shows, 2);
    }

    void theMonitorsReachTheLauncher()
    {
        // The steps build on one another: corner shows, tap hides, shortcut shows, spread hides.
        // Each event needs the state left by the one before.
        Shell shell;
        shell.settings.setHotCorner(HotCorner::topLeft);
        shell.apply();

        shell.pointer.at = QPointF(0, 0);
        // The corner is polled on the scheduler, so moving the pointer has no effect until time
        // passes.
        shell.scheduler.advance(300ms);
        QCOMPARE(shell.launcher.shows, 1);

        shell.tap.handler({LaunchpadKeyEvent::Type::keyDown, 118, 0, false, 0, 0});
        QCOMPARE(shell.launcher.hides, QList<bool>{true});

        shell.grabber.deliver({xSpace, xShiftSuper, true, false});  // the default shortcut
        QCOMPARE(shell.launcher.shows, 2);

        shell.wiring.pinch().onGesture(PinchGestureMonitor::Gesture::spread);
        QCOMPARE(shell.launcher.hides.size(), 2);
    }

    void reapplyingLeavesOneGrabPerKeyAndOnePollTimer()
    {
        Shell shell;
        shell.settings.setHotCorner(HotCorner::bottomRight);
        for (int i = 0; i < 4; ++i)
            shell.apply();
        QCOMPARE(shell.grabber.held, QSet<quint64>{FakeKeyGrabber::key(xSpace, xShiftSuper)});
        QCOMPARE(shell.scheduler.pendingCount(), 1);
        // Neither counter ever goes down, so 1 after four applies means the running monitors were
        // left alone instead of being stopped and started again.
        QCOMPARE(shell.tap.installs, 1);
        QCOMPARE(shell.devices.starts, 1);

        shell.grabber.deliver({xSpace, xShiftSuper, true, false});
        QCOMPARE(shell.launcher.shows, 1);
    }

    void changingOrClearingTheShortcutEndsTheOldOne()
    {
        Shell shell;
        shell.apply();
        // Key code 118 with control must come out as X code 70 with the X control mask. The held
        // keys are compared as a whole set, so the grab on the old key must be gone too.
        shell.settings.setShortcut(Shortcut{118, Shortcut::control});  // Control-F4
        shell.apply();
        QCOMPARE(shell.grabber.held, QSet<quint64>{FakeKeyGrabber::key(70, VirtualKeyCodes::xControl)});
        shell.grabber.deliver({xSpace, xShiftSuper, true, false});
        QCOMPARE(shell.launcher.shows, 0);

        shell.settings.setShortcut(std::nullopt);
        shell.apply();
        QVERIFY(shell.grabber.held.isEmpty());
        QVERIFY(!shell.wiring.hasHotKey());
    }

    void aRefusedShortcutLeavesTheOtherTriggersWorking()
    {
        Shell shell;
        shell.grabber.refused.insert(FakeKeyGrabber::key(xSpace, xShiftSuper));
        shell.apply();
        QVERIFY(!shell.wiring.hasHotKey());
        shell.tap.handler({LaunchpadKeyEvent::Type::keyDown, 118, 0, false, 0, 0});
        QCOMPARE(shell.launcher.shows, 1);
    }

    void switchingTheSettingsOffStopsTheMonitors()
    {
        Shell shell;
        shell.settings.setHotCorner(HotCorner::topLeft);
        shell.apply();
        shell.settings.setHotCorner(HotCorner::none);
        shell.settings.setPinchGesture(false);
        shell.settings.setLaunchpadKey(false);
        shell.apply();
        // The corner's poll timer was the one pending task; the shortcut, which is still set,
        // needs none.
        QCOMPARE(shell.scheduler.pendingCount(), 0);
        QVERIFY(!shell.wiring.pinch().isRunning());
        QVERIFY(!shell.wiring.launchpadKey().isRunning());
    }

    void asksForThePermissionOnceAndOnlyAfterOnboarding()
    {
        Shell shell;
        shell.trust.trusted = false;
        shell.apply(false);
        QCOMPARE(shell.trust.prompts, 0);

        shell.apply(true);
        QCOMPARE(shell.trust.prompts, 1);
        QCOMPARE(shell.opened, QList<QUrl>{LaunchpadKeyMonitor::accessibilityPane});
        // The stored flag remembers that the question was asked: switching the key off and on
        // again, with the permission still missing, leaves prompts at 1.
        QVERIFY(shell.defaults.boolValue(ActivationWiring::askedForAccessibilityKey));

        shell.settings.setLaunchpadKey(false);
        shell.apply();
        shell.settings.setLaunchpadKey(true);
        shell.apply();
        QCOMPARE(shell.trust.prompts, 1);
    }
};

QTEST_GUILESS_MAIN(TestActivationWiring)
#include "tst_ActivationWiring.moc"
