#pragma once

#include "DragCoordinator.h"
#include "LaunchModel.h"
#include "LaunchSettingsTab.h"
#include "LaunchWindow.h"
#include "Scheduler.h"
#include "ScreenChoice.h"
#include "WindowManager.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class LaunchSettings;
class LaunchStore;
class RunningAppsMonitor;
class ScreenSource;

// The one place that shows and hides the launcher: picks the screen and the
// frame, resets the transient state, fades the content in and out (QML binds
// the root item's opacity to contentOpacity over fadeMilliseconds) and
// relaunches the app on request. Owns the launcher's UI state.
class LaunchWindowController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The launcher's controller is made by the application.")
    Q_PROPERTY(LaunchModel* model READ model CONSTANT)
    // Made on first use; null until the application has given the store.
    Q_PROPERTY(DragCoordinator* drag READ drag CONSTANT)
    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY contentOpacityChanged)
    Q_PROPERTY(int fadeMilliseconds READ fadeMilliseconds NOTIFY fadeMillisecondsChanged)

public:
    static constexpr int fadeInMilliseconds = 220;
    static constexpr int fadeOutMilliseconds = 160;

    using WindowFactory = std::function<std::unique_ptr<LaunchWindow>()>;
    // Runs continue once a layout synced from elsewhere has been applied.
    using BeforeShow = std::function<void(std::function<void()> continueShow)>;
    // Starts a program detached; false when it could not be started.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    LaunchWindowController(LaunchSettings& settings, Scheduler& scheduler, ScreenSource& screens,
                           WindowFactory makeWindow, QObject* parent = nullptr);
    ~LaunchWindowController() override;

    LaunchModel* model() { return &m_model; }
    // The layout the drags edit; set once by the application.
    void setStore(LaunchStore& store) { m_store = &store; }
    // Tells which window of another app was active at a show, to give it back
    // at a hide; without one nothing is given back.
    void setWindowManager(WindowManager& manager) { m_windowManager = &manager; }
    DragCoordinator* drag();
    LaunchWindow* window() const { return m_window.get(); }
    bool isHiding() const { return m_isHiding; }
    // Shown and not fading out: what every trigger tests to choose show or hide.
    Q_INVOKABLE bool isLauncherVisible() const;

    double contentOpacity() const { return m_contentOpacity; }
    int fadeMilliseconds() const { return m_fadeMilliseconds; }

    void show(std::optional<LaunchSettingsTab> settingsTab = std::nullopt);
    Q_INVOKABLE void showLauncher() { show(); }
    Q_INVOKABLE void hide(bool activatingPreviousApp = true);
    void openSettings(LaunchSettingsTab tab);
    // Copies an instant answer's value and says so in a toast.
    Q_INVOKABLE void copy(const QString& copyValue);

    // Builds the window (hidden) unless one exists; the start-up does it
    // ahead of the first trigger.
    void prepareWindow();
    // Drops the window, as a change of presentation style does; the next
    // show builds one in the new style.
    void dropWindow();
    // Deletes the window now, at the end of the application: its view goes
    // before the objects it shows.
    void destroyWindow() { m_window.reset(); }

    // The window lost the keyboard: the full-screen launcher hides unless a
    // dialog is open.
    void windowResignedKey();
    // The window manager's close button: hides as Escape does.
    void windowCloseRequested();

    // Follows the running apps for the rest of the process: the model's
    // running set, and every app launch, wherever it was started, recorded
    // in the usage history.
    void trackRunningApps(RunningAppsMonitor& monitor);

    // Around a modal file panel of the settings: meanwhile the launcher does
    // not hide when the panel takes the keyboard; afterwards it is put in
    // front with the keyboard again.
    Q_INVOKABLE void beginModalPanel();
    Q_INVOKABLE void endModalPanel();
    bool isRunningModalPanel() const { return m_modalPanels > 0; }

    // Starts a new copy of the app 0.6 s from now through /bin/sh, handing
    // program and arguments as separate words, then quits; when the start
    // fails the app stays running. Returns whether it quits.
    Q_INVOKABLE bool restart();

    BeforeShow beforeShow;
    // Sets the model's wallpaper for the screen a full-screen launcher with
    // the wallpaper backdrop opens on, now from a cache or later; called
    // again while it is shown when the blur or the backdrop changes.
    std::function<void(const ScreenInfo& screen)> loadWallpaper;
    Starter starter;
    std::function<void()> quit;
    QString program;
    QStringList arguments;
    QString shell = QStringLiteral("/bin/sh");

signals:
    void fadeMillisecondsChanged();
    void contentOpacityChanged();
    void shown();
    void hidden();

private:
    void continueShow(const ScreenInfo& screen, std::optional<LaunchSettingsTab> settingsTab);
    bool showsWallpaper() const;
    void reloadWallpaper();
    void fade(double opacity, int milliseconds);
    void finishHide(bool activatingPreviousApp);
    void activatePrevious();
    void refreshRunningApps();

    LaunchSettings& m_settings;
    Scheduler& m_scheduler;
    ScreenSource& m_screens;
    WindowFactory m_makeWindow;
    LaunchModel m_model;
    LaunchStore* m_store = nullptr;
    WindowManager* m_windowManager = nullptr;
    // The window of another app that was active when the launcher was shown.
    std::optional<WindowManager::WindowId> m_previousWindow;
    RunningAppsMonitor* m_runningApps = nullptr;
    std::unique_ptr<DragCoordinator> m_drag;
    std::unique_ptr<LaunchWindow> m_window;
    // The screen of the last show.
    std::optional<ScreenInfo> m_screen;
    bool m_isHiding = false;
    int m_modalPanels = 0;
    Scheduler::Ticket m_hideTicket = 0;
    // Counts shows and hides, so a show that waited for the sync is dropped
    // when the launcher was hidden or shown again meanwhile.
    quint64 m_generation = 0;
    double m_contentOpacity = 0;
    int m_fadeMilliseconds = fadeInMilliseconds;
};
