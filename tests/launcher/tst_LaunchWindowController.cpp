/*
 * Drives the launcher's window controller through showing, fading, hiding, restarting and
 * following running apps, with fakes in place of the window, the screens and the window manager.
 * Time moves only when a test advances the manual clock, so a fade can be stopped halfway and a
 * long wait costs nothing. The controller makes its window through a factory, and the fake window
 * writes to a log that the fixture owns; tests read that log and the model to see what happened.
 */
#include "DragGeometry.h"
#include "FakeWorkspace.h"
#include "GridMetrics.h"
#include "LaunchSettings.h"
#include "LaunchWindowController.h"
#include "LayoutText.h"
#include "StoreFixture.h"
#include "ManualScheduler.h"
#include "RunningAppsMonitor.h"
#include "ScreenSource.h"
#include "TempHome.h"
#include "UserDefaults.h"

#include <QPointer>
#include <QProcess>
#include <QWindow>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The data tables below use these types as columns, and addColumn and QFETCH carry their values by
// meta type.
Q_DECLARE_METATYPE(DisplayTarget)
Q_DECLARE_METATYPE(PageReset)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<quint64>)

namespace {

// Kept outside the window so that the counts and frames survive when the controller destroys a
// window and makes another.
struct WindowLog {
    bool visible = false;
    int ordersFront = 0;
    int ordersOut = 0;
    QList<QRect> placed;
};

// Holds the log by reference, so the log has to outlive it. The style is fixed when the window is
// made; a later change in the settings does not reach it.
class FakeWindow : public LaunchWindow {
public:
    FakeWindow(WindowLog& log, PresentationStyle style)
        : m_log(log)
        , m_style(style)
    {
    }
    bool isVisible() const override { return m_log.visible; }
    PresentationStyle style() const override { return m_style; }
    void place(const QRect& frame) override { m_log.placed.append(frame); }
    void orderFront() override
    {
        m_log.visible = true;
        ++m_log.ordersFront;
    }
    void orderOut() override
    {
        m_log.visible = false;
        ++m_log.ordersOut;
    }

private:
    WindowLog& m_log;
    PresentationStyle m_style;
};

// The same over a real window object, as the application's launcher window is.
class FakeQtWindow final : public QWindow, public FakeWindow {
public:
    using FakeWindow::FakeWindow;
    using FakeWindow::isVisible;
    // One object is both the QWindow and the LaunchWindow, so a QPointer to it tells when the
    // controller's window is gone.
    QWindow* qtWindow() override { return this; }
};

class FakeScreens final : public ScreenSource {
public:
    QList<ScreenInfo> screens() const override { return list; }
    std::optional<int> primary() const override { return primaryIndex; }
    QPoint pointer() const override { return pointerAt; }

    // Two screens side by side. LEFT keeps 25 points free at the top and 75 at the bottom (25 +
    // 800 = 825 of 900); RIGHT begins at x = 1440 and is available in full.
    QList<ScreenInfo> list{{u"LEFT"_s, u"Left"_s, QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 800)},
                           {u"RIGHT"_s, u"Right"_s, QRect(1440, 0, 1920, 1080), QRect(1440, 0, 1920, 1080)}};
    std::optional<int> primaryIndex = 0;
    // On RIGHT, since 2000 lies between 1440 and 3360; a test that needs LEFT moves the pointer
    // first.
    QPoint pointerAt{2000, 500};
};

// A window manager that reports a chosen active window and logs activations.
class FakeWindowManager final : public WindowManager {
public:
    void applyHints(QWindow&, const Hints&) override {}
    // Empty stands for no window of another app being active.
    std::optional<WindowId> activeWindowOfOtherApp() const override { return active; }
    // Independent of the active window, so a test can have a window that was active at show and
    // has closed by the time of the hide.
    bool isOpen(WindowId window) const override { return open.contains(window); }
    void activate(WindowId window) override { activated.append(window); }

    std::optional<WindowId> active;
    QList<WindowId> open;
    QList<WindowId> activated;
};

// A controller over fake window and screens, on a manual clock.
struct ControllerFixture {
    // The factory captures this fixture by address, so the fixture must stay where it was built.
    // It reads the style at each call, so a style set before the first show decides what kind of
    // window is made.
    ControllerFixture()
        : defaults(home.paths().userDefaultsFile())
        , settings(defaults, LoginItemService(home.paths(), u"/usr/bin/zelo-launch"_s))
        , controller(settings, clock, screens, [this] {
            ++windowsMade;
            return std::make_unique<FakeWindow>(window, settings.style());
        })
    {
    }

    LaunchModel& model() { return *controller.model(); }

    // The order matters both ways: the controller comes last because it takes references to the
    // members above it, and it is therefore destroyed first, while the clock, screens and log
    // still exist.
    TempHome home;
    UserDefaults defaults;
    LaunchSettings settings;
    ManualScheduler clock;
    FakeScreens screens;
    WindowLog window;
    int windowsMade = 0;
    LaunchWindowController controller;
};

} // namespace

class TestLaunchWindowController : public QObject {
    Q_OBJECT

private slots:
    void showResetsTransientState();
    void showWhileShownOnlyChangesTheTab();
    void showDuringFadeOutStaysShown();
    void secondHideDoesNothing();
    void pageReset_data();
    void pageReset();
    void screenChoice_data();
    void screenChoice();
    void frameLeavesTheDockUncovered();
    void blurAndBackdropChangesShowWhileShown();
    void losingKeyHidesUnlessADialogIsOpen();
    void closeButtonHidesAsEscape();
    void droppedWindowOutlivesTheEventInHand();
    void showWaitsForTheSyncPull();
    void restartQuitsOnlyWhenTheNewCopyStarts();
    void hidingMidDragDrops();
    void hideGivesBackThePreviousWindow_data();
    void hideGivesBackThePreviousWindow();
    void runningAppsAndTheirLaunches();
};

void TestLaunchWindowController::showResetsTransientState()
{
    ControllerFixture f;
    f.controller.show();
    f.controller.hide();
    // Lets the whole fade-out run, so everything set below is left over on a hidden launcher and
    // the next show has to clear it.
    f.clock.advance(160ms);
    f.model().setQuery(u"ma"_s);
    f.model().setKeyboardIndex(3);
    f.model().setSwipeOffset(40);
    f.model().setOpenFolderText(u"4D4F5354-5553-4544-0000-000000000001"_s);
    f.model().setSelectedKeys({u"/Applications/A.app"_s});
    f.model().setDialog(LaunchDialog::renameApp(u"/Applications/A.app"_s, u"A"_s));
    f.model().setEditing(true);

    f.controller.show(LaunchSettingsTab::apps);
    QVERIFY(f.controller.isLauncherVisible());
    QVERIFY(f.model().isPresented());
    QCOMPARE(f.model().query(), QString());
    QCOMPARE(f.model().keyboardIndex(), std::nullopt);
    QCOMPARE(f.model().swipeOffset(), 0.0);
    QCOMPARE(f.model().openFolder(), std::nullopt);
    QVERIFY(f.model().selectedKeys().isEmpty());
    QCOMPARE(f.model().dialog(), std::nullopt);
    QVERIFY(!f.model().isEditing());
    QCOMPARE(f.model().settingsTab(), LaunchSettingsTab::apps);
    QCOMPARE(f.controller.contentOpacity(), 1.0);
    QCOMPARE(f.controller.fadeMilliseconds(), 220);
    QCOMPARE(f.windowsMade, 1);  // built once, reused
    // The default pointer is on RIGHT, and showing records the chosen screen in the settings.
    QCOMPARE(f.settings.activeDisplay(), u"RIGHT"_s);
}

void TestLaunchWindowController::showWhileShownOnlyChangesTheTab()
{
    ControllerFixture f;
    f.controller.show();
    f.model().setQuery(u"kept"_s);
    f.controller.show();
    QCOMPARE(f.model().query(), u"kept"_s);
    // Showing again without a tab opens no settings and leaves the query alone.
    QCOMPARE(f.model().settingsTab(), std::nullopt);
    f.controller.show(LaunchSettingsTab::general);
    QCOMPARE(f.model().settingsTab(), LaunchSettingsTab::general);
    QCOMPARE(f.model().query(), u"kept"_s);
    // Three calls to show(), yet the window came to the front once: the later two found it already
    // shown.
    QCOMPARE(f.window.ordersFront, 1);
}

void TestLaunchWindowController::showDuringFadeOutStaysShown()
{
    ControllerFixture f;
    f.controller.show();
    f.controller.hide();
    QVERIFY(f.controller.isHiding());
    QVERIFY(!f.controller.isLauncherVisible());  // fading out counts as hidden
    QVERIFY(!f.model().isPresented());
    QCOMPARE(f.controller.contentOpacity(), 0.0);
    QCOMPARE(f.controller.fadeMilliseconds(), 160);

    // The fade-out takes 160 ms, so this show comes with 60 ms left. The 200 ms after it run past
    // the moment the hide would have finished, and the window must still not have been ordered
    // out.
    f.clock.advance(100ms);
    f.controller.show();
    f.clock.advance(200ms);
    QVERIFY(f.controller.isLauncherVisible());
    QVERIFY(f.model().isPresented());
    QCOMPARE(f.window.ordersOut, 0);
}

void TestLaunchWindowController::secondHideDoesNothing()
{
    ControllerFixture f;
    f.controller.hide();  // never shown
    // Hiding a launcher that was never shown does not even make the window.
    QCOMPARE(f.windowsMade, 0);
    f.controller.show();
    f.controller.hide();
    // The time of hiding decides the page reset, so a second hide during the fade must not move
    // it.
    const QDateTime firstHide = *f.model().lastHidden();
    f.clock.advance(50ms);
    f.controller.hide();
    QCOMPARE(*f.model().lastHidden(), firstHide);
    // 250 ms after the first hide and 200 ms after the second: had each started a fade of 160 ms,
    // both would be over and the window ordered out twice.
    f.clock.advance(200ms);
    QCOMPARE(f.window.ordersOut, 1);
    QVERIFY(!f.window.visible);
    QVERIFY(!f.controller.isHiding());
}

void TestLaunchWindowController::pageReset_data()
{
    QTest::addColumn<PageReset>("reset");
    QTest::addColumn<int>("hiddenSeconds");
    // The page expected after showing again: 2 is the page the test left, 0 means it was reset.
    QTest::addColumn<int>("page");

    // Five minutes are 300 s, so 299 s keeps the page and the next row's 301 s resets it.
    QTest::newRow("five minutes, 299 s") << PageReset::fiveMinutes << 299 << 2;
    QTest::newRow("five minutes, 301 s") << PageReset::fiveMinutes << 301 << 0;
    QTest::newRow("one minute, 61 s") << PageReset::oneMinute << 61 << 0;
    QTest::newRow("fifteen minutes, 600 s") << PageReset::fifteenMinutes << 600 << 2;
    // With 0 s the clock has not moved and the fade-out is still running when show() is called;
    // the page is reset even so.
    QTest::newRow("immediately") << PageReset::immediately << 0 << 0;
    QTest::newRow("never") << PageReset::never << 100000 << 2;
}

void TestLaunchWindowController::pageReset()
{
    QFETCH(PageReset, reset);
    QFETCH(int, hiddenSeconds);
    QFETCH(int, page);

    ControllerFixture f;
    f.settings.setPageReset(reset);
    f.controller.show();
    f.model().setPage(2);
    f.controller.hide();
    // The wait counts from the call to hide(), not from the end of the fade, as the clock has not
    // moved in between.
    f.clock.advance(std::chrono::seconds(hiddenSeconds));
    f.controller.show();
    QCOMPARE(f.model().page(), page);
}

void TestLaunchWindowController::screenChoice_data()
{
    QTest::addColumn<DisplayTarget>("target");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<std::optional<int>>("primary");
    QTest::addColumn<QString>("screen");

    QTest::newRow("under the pointer") << DisplayTarget::pointer << QPoint(2000, 10) << std::optional<int>(0)
                                       << u"RIGHT"_s;
    // The point (-50, -50) lies on neither screen, so the choice falls to the primary index, here
    // 1, which is RIGHT.
    QTest::newRow("pointer nowhere: primary") << DisplayTarget::pointer << QPoint(-50, -50)
                                              << std::optional<int>(1) << u"RIGHT"_s;
    // With no primary either, the first screen in the list is taken.
    QTest::newRow("pointer nowhere, no primary: first") << DisplayTarget::pointer << QPoint(-50, -50)
                                                        << std::optional<int>() << u"LEFT"_s;
    QTest::newRow("main display ignores the pointer") << DisplayTarget::main << QPoint(2000, 10)
                                                      << std::optional<int>(0) << u"LEFT"_s;
}

void TestLaunchWindowController::screenChoice()
{
    QFETCH(DisplayTarget, target);
    QFETCH(QPoint, pointer);
    QFETCH(std::optional<int>, primary);
    QFETCH(QString, screen);

    const FakeScreens screens;
    const auto chosen = ScreenChoice::choose(screens.list, primary, pointer, target);
    QVERIFY(chosen);
    QCOMPARE(chosen->key, screen);
    // An empty list gives no screen even with a primary index of 0, so the index has to be checked
    // against the list before it is used.
    QCOMPARE(ScreenChoice::choose({}, 0, pointer, target), std::nullopt);
}

void TestLaunchWindowController::frameLeavesTheDockUncovered()
{
    ControllerFixture f;
    // Puts the launcher on LEFT, the one screen here whose available area is smaller than its
    // frame; on RIGHT both settings would give the same rectangle.
    f.screens.pointerAt = QPoint(10, 10);
    f.settings.setCoverDock(false);
    f.controller.show();
    // From the top of the screen (panel included) down to the dock's top edge.
    QCOMPARE(f.window.placed.last(), QRect(0, 0, 1440, 825));
    // The launcher is hidden and shown again so that the window is placed anew with the changed
    // setting.
    f.controller.hide();
    f.clock.advance(1s);
    f.settings.setCoverDock(true);
    f.controller.show();
    QCOMPARE(f.window.placed.last(), QRect(0, 0, 1440, 900));
}

void TestLaunchWindowController::blurAndBackdropChangesShowWhileShown()
{
    ControllerFixture f;
    QStringList loads;  // the screens whose wallpaper was asked for
    // Records the request and loads nothing, so each entry is one time the controller asked for a
    // wallpaper.
    f.controller.loadWallpaper = [&loads](const ScreenInfo& screen) { loads.append(screen.key); };
    f.settings.setBlur(20);
    // Nothing is loaded for a launcher that is not on screen; the first show makes up for it.
    QVERIFY(loads.isEmpty());

    f.controller.show();
    QCOMPARE(loads, QStringList{u"RIGHT"_s});
    f.settings.setBlur(30);
    QCOMPARE(loads.size(), 2);
    // A backdrop without the wallpaper needs none, whatever its blur.
    f.settings.setBackground(BackgroundStyle::color);
    // Neither the switch to a plain colour nor this blur adds a load, so the count stays at two
    // until the wallpaper comes back.
    f.settings.setBlur(40);
    QCOMPARE(loads.size(), 2);
    f.settings.setBackground(BackgroundStyle::wallpaper);
    QCOMPARE(loads, (QStringList{u"RIGHT"_s, u"RIGHT"_s, u"RIGHT"_s}));

    f.controller.hide();
    f.clock.advance(200ms);
    // Hidden again, a new blur is only stored: the count stays at the three loads made while
    // shown.
    f.settings.setBlur(50);
    QCOMPARE(loads.size(), 3);
}

void TestLaunchWindowController::losingKeyHidesUnlessADialogIsOpen()
{
    ControllerFixture f;
    f.controller.show();
    f.model().setDialog(LaunchDialog::renameApp(u"/Applications/A.app"_s, u"A"_s));
    // The dialog holds the launcher open, so losing the keyboard is ignored here.
    f.controller.windowResignedKey();
    QVERIFY(f.controller.isLauncherVisible());
    f.model().setDialog(std::nullopt);
    // Closing the dialog does not make up for the loss that was ignored; it takes a new one to
    // hide the launcher.
    f.controller.windowResignedKey();
    QVERIFY(!f.controller.isLauncherVisible());

    // The window style never hides on losing the keyboard.
    ControllerFixture windowed;
    windowed.settings.setStyle(PresentationStyle::window);
    windowed.controller.show();
    windowed.controller.windowResignedKey();
    QVERIFY(windowed.controller.isLauncherVisible());
}

void TestLaunchWindowController::closeButtonHidesAsEscape()
{
    ControllerFixture f;
    f.controller.show();
    f.model().setEditing(true);
    // The model stops being presented and editing ends at once, while the window itself stays
    // visible until the fade is over.
    f.controller.windowCloseRequested();
    QVERIFY(!f.model().isPresented());
    QVERIFY(!f.model().isEditing());
    f.clock.advance(160ms);
    QVERIFY(!f.window.visible);
    f.controller.show();
    QVERIFY(f.model().isPresented());
}

// The style is changed from the settings panel inside the launcher's own
// window, while that window delivers the click: the window goes out of
// sight at once and away only once the click has been handled.
void TestLaunchWindowController::droppedWindowOutlivesTheEventInHand()
{
    // Lends its settings, clock, screens and log to a second controller. Its own controller is
    // never shown, so every window in the log comes from the second one.
    ControllerFixture f;
    QPointer<QWindow> made;
    LaunchWindowController controller(f.settings, f.clock, f.screens, [&] {
        auto window = std::make_unique<FakeQtWindow>(f.window, f.settings.style());
        // A QPointer turns null when its object is destroyed, so the test can look for the window
        // later without touching freed memory.
        made = window.get();
        return window;
    });
    controller.show();
    QPointer<QWindow> first = made;
    controller.dropWindow();
    // Still alive though already out of sight: the code delivering the click may yet return into
    // this window.
    QVERIFY(first);
    QVERIFY(!f.window.visible);
    // Carries out the pending deletions as a return to the event loop would. The event type has to
    // be named, because deferred deletes are not handled by an ordinary round of event processing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    // Dropping the window leaves the controller usable; the next show asks the factory for a new
    // one.
    controller.show();
    QVERIFY(made);
    QVERIFY(f.window.visible);
}

void TestLaunchWindowController::showWaitsForTheSyncPull()
{
    ControllerFixture f;
    std::function<void()> pending;
    // The controller hands over the rest of the show as a function. Keeping it here holds the
    // launcher back until the test calls it, as a slow pull would.
    f.controller.beforeShow = [&pending](std::function<void()> continueShow) { pending = std::move(continueShow); };
    f.controller.show();
    QVERIFY(!f.model().isPresented());
    pending();
    QVERIFY(f.model().isPresented());

}

void TestLaunchWindowController::restartQuitsOnlyWhenTheNewCopyStarts()
{
    ControllerFixture f;
    int quits = 0;
    QString startedProgram;
    QStringList startedArguments;
    f.controller.quit = [&quits] { ++quits; };
    // The path holds a space and a semicolon, so a command line joined from plain text would split
    // it and run its second half.
    f.controller.program = u"/opt/Zelo Launch/zelo-launch; rm -rf ~"_s;
    f.controller.arguments = {u"--flag"_s};
    f.controller.starter = [&](const QString& program, const QStringList& arguments) {
        startedProgram = program;
        startedArguments = arguments;
        return true;
    };
    QVERIFY(f.controller.restart());
    QCOMPARE(quits, 1);
    // Arguments 0 and 1 belong to the shell, 1 being the command text; the program and its own
    // arguments follow from 2 on.
    QCOMPARE(startedProgram, u"/bin/sh"_s);
    // The program path is a word of its own, never part of the command text.
    QCOMPARE(startedArguments.mid(2), (QStringList{u"/opt/Zelo Launch/zelo-launch; rm -rf ~"_s, u"--flag"_s}));
    QVERIFY(!startedArguments.at(1).contains(u"zelo-launch"_s));

    // A shell that cannot start: the app keeps running.
    f.controller.starter = [](const QString& program, const QStringList& arguments) {
        // Really tries to start the process, and returns false because the shell set below does
        // not exist.
        return QProcess::startDetached(program, arguments);
    };
    f.controller.shell = u"/nonexistent/sh"_s;
    // Has to be registered before the warning is printed; the test also fails if the warning never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, "Could not start a new copy of the app; it keeps running.");
    QVERIFY(!f.controller.restart());
    // Still the one quit from the restart that worked.
    QCOMPARE(quits, 1);
}

// Hiding in the middle of a drag ends it as a drop: the carried apps land
// and the selection clears.
void TestLaunchWindowController::hidingMidDragDrops()
{
    ControllerFixture f;
    StoreFixture layout;
    LaunchStore& store = layout.arrange(LayoutText::apps(u"A B C D"_s), LayoutText::state(u"A B C D"_s));
    store.setShowsMostUsed(false);
    store.commit(store.currentOrder());
    f.controller.setStore(store);
    f.controller.show();
    f.model().setSelectedKeys({LayoutText::appKey(u"A"_s), LayoutText::appKey(u"C"_s)});

    // The same metrics place the press point and go into the drag, so both work on one grid,
    // whatever screen the controller chose.
    const GridMetrics metrics(QSizeF(1440, 900), f.settings);
    const DragGeometry geometry(metrics);
    // The icon's centre is measured from the top of the grid, and the band above it is added to
    // reach window coordinates.
    const QPointF onA = geometry.iconCentre(0) + QPointF(0, geometry.topBand());
    f.controller.drag()->drag(onA, onA + QPointF(0, 10), store.entries(), metrics);
    // A is pressed and C is selected with it: C leaves its place and travels along, while A still
    // marks where the drop would go.
    QCOMPARE(LayoutText::describe(store.entries()), u"A B D"_s);

    f.controller.hide();
    QVERIFY(!f.model().drag());
    // C lands directly behind A, so the order changes although the pointer never reached another
    // icon.
    QCOMPARE(LayoutText::describe(store.entries()), u"A C B D"_s);
    QVERIFY(f.model().selectedKeys().isEmpty());
}

void TestLaunchWindowController::runningAppsAndTheirLaunches()
{
    ControllerFixture f;
    StoreFixture layout;
    LaunchStore& store = layout.arrange(LayoutText::apps(u"Mail Maps"_s), LayoutText::state(u"Mail Maps"_s));
    store.setShowsMostUsed(false);
    store.commit(store.currentOrder());
    f.controller.setStore(store);
    const QString mail = LayoutText::appKey(u"Mail"_s);
    const QString maps = LayoutText::appKey(u"Maps"_s);
    // Lies inside Mail's own bundle, so a match by the start of the path would wrongly count it as
    // Mail.
    const QString agent = u"/Applications/Mail.app/Contents/Library/Agent.app"_s;

    FakeWorkspace workspace;
    workspace.setApplications({{10, mail, u"com.example.mail"_s, true}, {11, agent, u"com.example.agent"_s, false}});
    // A pool of the test's own, so waiting for it waits for the monitor's work and nothing else.
    QThreadPool pool;
    RunningAppsMonitor monitor(workspace, f.clock, &pool);
    f.controller.trackRunningApps(monitor);
    monitor.start();
    // The pool must finish first, and then the events it posted bring the result to this thread;
    // in the reverse order the result could still be on its way.
    const auto settle = [&pool] {
        pool.waitForDone();
        QCoreApplication::processEvents();
    };
    settle();
    // Apps without a presence of their own (agents, background apps) get no dot.
    QCOMPARE(f.model().running(), (QSet<QString>{mail, u"com.example.mail"_s}));
    // One app fills two places in the set, its path and its id, and is found by the path.
    QVERIFY(f.model().isRunning(mail));
    QVERIFY(!f.model().isRunning(maps));
    QVERIFY(store.usage().history().isEmpty()); // running before the launcher was: no launch

    // Started from elsewhere: a dot, and a launch in the history; one without an id by its path.
    // The launcher is hidden: the next read comes at the longer interval.
    workspace.setApplications({{10, mail, u"com.example.mail"_s, true}, {20, maps, std::nullopt, true}});
    QSignalSpy runningChanges(f.controller.model(), &LaunchModel::runningChanged);
    // A launcher that is hidden is not read at the short interval, so Maps goes unnoticed for now.
    f.clock.advance(RunningAppsMonitor::interval);
    settle();
    QCOMPARE(runningChanges.size(), 0);
    // Adds just the remainder, so the two steps together make one long interval and the read falls
    // due.
    f.clock.advance(RunningAppsMonitor::unwatchedInterval - RunningAppsMonitor::interval);
    settle();
    QCOMPARE(f.model().running(), (QSet<QString>{mail, u"com.example.mail"_s, maps}));
    // Mail is absent because it was running at the first read; only apps that appear later count
    // as launched.
    QCOMPARE(store.usage().history().keys(), QStringList{maps});
    QCOMPARE(runningChanges.size(), 1);

    // Another process of a running app changes nothing the grid shows; shown,
    // the launcher reads at once and then at the short interval.
    f.controller.show();
    // Maps now has two processes, the new one listed first, so the order of the list must not make
    // it look newly started.
    workspace.setApplications({{10, mail, u"com.example.mail"_s, true}, {21, maps, std::nullopt, true},
                               {20, maps, std::nullopt, true}});
    settle();
    f.clock.advance(RunningAppsMonitor::interval);
    settle();
    // The set of running apps is the same as before, so no signal is sent and the grid has nothing
    // to redraw.
    QCOMPARE(runningChanges.size(), 1);
    // A second process is not a second launch: the history keeps its single entry for Maps.
    QCOMPARE(store.usage().history().value(maps).size(), 1);
}

QTEST_MAIN(TestLaunchWindowController)
#include "tst_LaunchWindowController.moc"

void TestLaunchWindowController::hideGivesBackThePreviousWindow_data()
{
    QTest::addColumn<std::optional<quint64>>("activeAtShow");
    // False leaves the list of open windows empty, so the remembered window is no longer there to
    // activate.
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("activatingPrevious");
    QTest::addColumn<bool>("showDuringFade");
    QTest::addColumn<QList<quint64>>("activated");

    // Any id would do; what counts is that the same one comes back in the last column.
    const std::optional<quint64> terminal = 0x2a00007;
    QTest::newRow("hide with reactivation") << terminal << true << true << false << QList<quint64>{0x2a00007};
    QTest::newRow("hide without reactivation") << terminal << true << false << false << QList<quint64>{};
    QTest::newRow("previous window closed meanwhile") << terminal << false << true << false << QList<quint64>{};
    // Nothing was remembered at show, so there is nothing to activate even though reactivation is
    // asked for.
    QTest::newRow("own window or no window manager") << std::optional<quint64>() << true << true << false
                                                     << QList<quint64>{};
    // Showing again takes back the hide, and with it the return to the other window.
    QTest::newRow("shown again during the fade") << terminal << true << true << true << QList<quint64>{};
}

void TestLaunchWindowController::hideGivesBackThePreviousWindow()
{
    QFETCH(std::optional<quint64>, activeAtShow);
    QFETCH(bool, stillOpen);
    QFETCH(bool, activatingPrevious);
    QFETCH(bool, showDuringFade);
    QFETCH(QList<quint64>, activated);

    ControllerFixture f;
    FakeWindowManager windows;
    f.controller.setWindowManager(windows);
    // Has to be set before show(), which is when the controller notes the window to return to. It
    // is cleared again before the hide, so an id read that late would be empty.
    windows.active = activeAtShow;
    if (activeAtShow && stillOpen)
        windows.open = {*activeAtShow};
    f.controller.show();
    windows.active = std::nullopt;  // the launcher is the active window now

    f.controller.hide(activatingPrevious);
    QVERIFY(windows.activated.isEmpty());  // only once the fade is over
    if (showDuringFade) {
        // 100 ms is inside the 160 ms fade, so the hide has not finished yet.
        f.clock.advance(100ms);
        f.controller.show();
    }
    // Runs past the end of the fade in every row, so an activation still pending would have
    // happened by now.
    f.clock.advance(200ms);
    QCOMPARE(windows.activated, activated);
}
