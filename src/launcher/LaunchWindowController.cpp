/*
 * Runs the launcher's life from trigger to fade-out. A show picks a screen, makes sure a window
 * exists, may wait for beforeShow, then resets the model, brings the window to the front and fades
 * the content in. A hide starts the fade-out at once but takes the window away in finishHide(),
 * through a scheduled call that a new show cancels. m_isHiding marks the time between, and
 * m_generation tells a delayed show whether it is still the latest. The shown and hidden signals
 * drive the listeners, among them the running apps monitor.
 */
#include "LaunchWindowController.h"

#include "LaunchSettings.h"
#include "LaunchStore.h"
#include "RunningAppsMonitor.h"
#include "ScreenSource.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QWindow>

Q_LOGGING_CATEGORY(lcWindow, "com.zelo.launch.window")

LaunchWindowController::LaunchWindowController(LaunchSettings& settings, Scheduler& scheduler, ScreenSource& screens,
                                               WindowFactory makeWindow, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_scheduler(scheduler)
    , m_screens(screens)
    , m_makeWindow(std::move(makeWindow))
    , m_model(scheduler)
{
    // These are defaults in public members, so the owner can replace them before restart() uses
    // them.
    starter = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    quit = [] { QCoreApplication::quit(); };
    program = QCoreApplication::applicationFilePath();
    // The first argument is the program's own name, which is held in program already.
    arguments = QCoreApplication::arguments().mid(1);
    // The blur shows live, as the dimming does.
    connect(&settings, &LaunchSettings::blurChanged, this, &LaunchWindowController::reloadWallpaper);
    connect(&settings, &LaunchSettings::backgroundChanged, this, &LaunchWindowController::reloadWallpaper);
}

LaunchWindowController::~LaunchWindowController()
{
    // The scheduled hide calls into this object, so it must not fire after it is gone.
    m_scheduler.cancel(m_hideTicket);
}

DragCoordinator* LaunchWindowController::drag()
{
    // Nothing is made without a store, so a call after setStore() can still succeed where an
    // earlier one returned null.
    if (!m_drag && m_store)
        m_drag = std::make_unique<DragCoordinator>(m_model, *m_store, m_settings, m_scheduler);
    return m_drag.get();
}

bool LaunchWindowController::isLauncherVisible() const
{
    // A window that is fading out is still visible but does not count, so a show during the fade
    // goes through and a second hide does nothing.
    return m_window && m_window->isVisible() && !m_isHiding;
}

void LaunchWindowController::show(std::optional<LaunchSettingsTab> settingsTab)
{
    if (isLauncherVisible()) {
        if (settingsTab)
            m_model.setSettingsTab(settingsTab);
        return;
    }
    const auto screen = ScreenChoice::choose(m_screens.screens(), m_screens.primary(), m_screens.pointer(),
                                             m_settings.displayTarget());
    // Without a screen nothing has been changed yet, and the launcher stays as it was.
    if (!screen)
        return;
    prepareWindow();
    m_settings.setActiveDisplay(screen->key);
    m_settings.setActiveDisplayName(screen->name);

    // Two shows waiting at once take, say, 1 and 2; when their callbacks run the counter is 2, so
    // the first does nothing and the second goes on.
    const quint64 generation = ++m_generation;
    if (!beforeShow) {
        continueShow(*screen, settingsTab);
        return;
    }
    beforeShow([this, guard = QPointer<LaunchWindowController>(this), generation, screen = *screen, settingsTab] {
        // The guard is tested first: the callback may run after the controller is destroyed, when
        // reading m_generation would be invalid.
        if (guard && generation == m_generation)
            continueShow(screen, settingsTab);
    });
}

void LaunchWindowController::continueShow(const ScreenInfo& screen, std::optional<LaunchSettingsTab> settingsTab)
{
    // The window can have been dropped while beforeShow was waiting.
    if (!m_window)
        return;
    m_screen = screen;
    // The full-screen style is placed at each show, as the screen or the dock setting may have
    // changed. A window in the other style that is still fading out stays where it is.
    if (m_window->style() == PresentationStyle::fullScreen) {
        m_window->place(ScreenChoice::fullScreenFrame(screen, m_settings.coverDock()));
        if (showsWallpaper())
            loadWallpaper(screen);
    } else if (!m_window->isVisible())
        m_window->place(screen.frame);

    if (ScreenChoice::resetsPage(m_settings.pageReset(), m_model.lastHidden(), m_scheduler.now()))
        m_model.setPage(0);
    m_model.setSettingsTab(settingsTab);
    m_model.setEditing(false);
    m_model.setOptionHeld(false);
    // Has to be read before orderFront(), which gives the keyboard to the launcher.
    m_previousWindow = m_windowManager ? m_windowManager->activeWindowOfOtherApp() : std::nullopt;

    // A hide still fading out leaves the window alone from here on.
    m_isHiding = false;
    m_scheduler.cancel(m_hideTicket);
    m_hideTicket = 0;

    m_model.setQuery(QString());
    m_model.setKeyboardIndex(std::nullopt);
    m_model.setSwipeOffset(0);
    m_model.setOpenFolder(std::nullopt);
    m_model.setSelectedKeys({});
    m_model.setDialog(std::nullopt);

    // The content is set to transparent before the window comes to the front, then rises to 1.
    // After a hide the opacity is 0 already, so just the duration changes here, from 160 to 0, and
    // then to 220 with the fade-in.
    fade(0, 0);
    m_window->orderFront();
    fade(1, fadeInMilliseconds);
    m_model.setPresented(true);
    emit shown();
}

bool LaunchWindowController::showsWallpaper() const
{
    return loadWallpaper && m_window && m_window->style() == PresentationStyle::fullScreen
           && m_settings.background() == BackgroundStyle::wallpaper;
}

void LaunchWindowController::reloadWallpaper()
{
    if (isLauncherVisible() && m_screen && showsWallpaper())
        loadWallpaper(*m_screen);
}

void LaunchWindowController::hide(bool activatingPreviousApp)
{
    if (!isLauncherVisible())
        return;
    ++m_generation;
    // Set before the model is touched, so anything that asks during the steps below finds the
    // launcher no longer visible.
    m_isHiding = true;
    m_model.setLastHidden(m_scheduler.now());
    m_model.setEditing(false);
    m_model.setOptionHeld(false);
    // A drag in progress ends as a drop would, carried apps landing.
    if (m_drag)
        m_drag->end();
    m_model.setPresented(false);
    fade(0, fadeOutMilliseconds);
    m_hideTicket = m_scheduler.schedule(std::chrono::milliseconds(fadeOutMilliseconds), this, [this, activatingPreviousApp] {
        finishHide(activatingPreviousApp);
    });
}

void LaunchWindowController::finishHide(bool activatingPreviousApp)
{
    m_hideTicket = 0;
    // A show in the meantime has cleared the flag, and then the window must stay.
    if (!m_isHiding)
        return;
    if (m_window)
        m_window->orderOut();
    m_isHiding = false;
    if (activatingPreviousApp)
        activatePrevious();
    // Comes after the fade, not at the call to hide(), so listeners such as the input monitor stay
    // active for those 160 ms.
    emit hidden();
}

// The other app's window that was active, while it is still open; otherwise
// the first window of this app that is on screen and takes the keyboard.
void LaunchWindowController::activatePrevious()
{
    if (m_previousWindow && m_windowManager && m_windowManager->isOpen(*m_previousWindow)) {
        m_windowManager->activate(*m_previousWindow);
        return;
    }
    // LaunchWindow is no QWindow itself; the cast finds one when the concrete class derives from
    // both, and gives null otherwise.
    const auto* launcher = dynamic_cast<const QWindow*>(m_window.get());
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        // The type is compared exactly, so popups, tool windows and tooltips are passed over.
        if (window == launcher || !window->isVisible() || window->flags().testFlag(Qt::WindowDoesNotAcceptFocus)
            || (type != Qt::Window && type != Qt::Dialog))
            continue;
        window->raise();
        window->requestActivate();
        return;
    }
}

void LaunchWindowController::openSettings(LaunchSettingsTab tab)
{
    if (isLauncherVisible())
        m_model.setSettingsTab(tab);
    else
        show(tab);
}

void LaunchWindowController::copy(const QString& copyValue)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(copyValue);
    m_model.showToast(tr("Copied %1").arg(copyValue));
}

void LaunchWindowController::prepareWindow()
{
    if (!m_window && m_makeWindow)
        m_window = m_makeWindow();
}

void LaunchWindowController::dropWindow()
{
    if (!m_window)
        return;
    // m_window is emptied before orderOut(), so a loss of the keyboard reported from there finds
    // no window and does not start a hide.
    std::unique_ptr<LaunchWindow> dropped = std::move(m_window);
    dropped->orderOut();
    // The style is changed from the settings panel inside this very window,
    // in the middle of delivering a click: the window goes once that is done.
    if (QWindow* window = dropped->qtWindow()) {
        // Ownership passes to Qt's deferred deletion; keeping it in the pointer as well would
        // delete the window twice. A window without a QWindow is deleted on return.
        dropped.release();
        window->deleteLater();
    }
}

void LaunchWindowController::windowResignedKey()
{
    // A window-style launcher stays open beside other apps, and a dialog or file panel may take
    // the keyboard without closing the launcher beneath it.
    if (!m_window || m_window->style() == PresentationStyle::window || m_model.dialog() || isRunningModalPanel())
        return;
    hide(false);
}

void LaunchWindowController::beginModalPanel()
{
    ++m_modalPanels;
}

void LaunchWindowController::endModalPanel()
{
    // An end without a begin is ignored, so the count cannot go below zero.
    if (m_modalPanels == 0)
        return;
    --m_modalPanels;
    // Panels can nest: after two begins, the first end leaves 1 and the launcher stays back until
    // the second.
    if (m_modalPanels == 0 && m_window && m_window->isVisible())
        m_window->orderFront();
}

void LaunchWindowController::windowCloseRequested()
{
    hide(true);
}

void LaunchWindowController::trackRunningApps(RunningAppsMonitor& monitor)
{
    m_runningApps = &monitor;
    // The launcher may be showing already, and the signals below report later changes alone.
    monitor.setWatched(isLauncherVisible());
    connect(this, &LaunchWindowController::shown, &monitor, [&monitor] { monitor.setWatched(true); });
    connect(this, &LaunchWindowController::hidden, &monitor, [&monitor] { monitor.setWatched(false); });
    connect(&monitor, &RunningAppsMonitor::changed, this, &LaunchWindowController::refreshRunningApps);
    connect(&monitor, &RunningAppsMonitor::launched, this, [this](const RunningApplication& application) {
        if (m_store)
            m_store->recordLaunch(application.bundlePath);
    });
    refreshRunningApps();
}

void LaunchWindowController::refreshRunningApps()
{
    if (!m_runningApps)
        return;
    // Both the bundle ID, where there is one, and the path go in, so an app can be looked up by
    // either.
    QSet<QString> running;
    for (const RunningApplication& application : m_runningApps->applications()) {
        if (!application.isRegular)
            continue;
        if (application.bundleID)
            running.insert(*application.bundleID);
        running.insert(application.bundlePath);
    }
    m_model.setRunning(running);
}

bool LaunchWindowController::restart()
{
    // $0 is the program and "$@" its arguments: nothing of them is read as shell text.
    const QStringList shellArguments =
        QStringList{QStringLiteral("-c"), QStringLiteral("sleep 0.6; exec \"$0\" \"$@\""), program} + arguments;
    // The copy is started before quitting, so a failure leaves this one running. The 0.6 s sleep
    // gives this process time to exit before the new one begins.
    if (!starter || !starter(shell, shellArguments)) {
        qCWarning(lcWindow) << "Could not start a new copy of the app; it keeps running.";
        return false;
    }
    if (quit)
        quit();
    return true;
}

void LaunchWindowController::fade(double opacity, int milliseconds)
{
    // The duration first, so the animation that the new value starts has it.
    if (milliseconds != m_fadeMilliseconds) {
        m_fadeMilliseconds = milliseconds;
        emit fadeMillisecondsChanged();
    }
    // The property takes the target value at once; the steps in between belong to the animation
    // bound to it. An unchanged value sends no signal.
    if (opacity != m_contentOpacity) {
        m_contentOpacity = opacity;
        emit contentOpacityChanged();
    }
}
