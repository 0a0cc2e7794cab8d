#pragma once

#include "Paths.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class AppShell;
class LaunchScreenHost;
class IconCache;
class LaunchActions;
class LaunchContext;
class LaunchOnboarding;
class LaunchSettings;
class LaunchStore;
class LaunchWindowController;
class LayoutSync;
class QQmlEngine;
class RunningAppsMonitor;
class Scheduler;
class ScreenSource;
class UserDefaults;
class Workspace;

// The application's one long-lived shell object: owns the store, the icon
// cache, the settings, the launcher's controller and the layout sync, wires
// them at start-up and decides what the user sees first.
class LaunchAppDelegate : public QObject {
    Q_OBJECT
public:
    // Present at start: the launcher is not shown at the end of start-up.
    static inline const QString hiddenVariable = QStringLiteral("ZELO_LAUNCH_HIDDEN");

    struct Services {
        Paths paths;
        UserDefaults& defaults;
        Scheduler& scheduler;
        Workspace& workspace;
        ScreenSource& screens;
        QProcessEnvironment environment;
        QString executable;  // the app's own program, for the login item
        QStringList arguments;  // the command line, program name first
    };

    // The real services of this process.
    explicit LaunchAppDelegate(QObject* parent = nullptr);
    explicit LaunchAppDelegate(Services services, QObject* parent = nullptr);
    // Ends the store last but one, so a save still waiting is written.
    ~LaunchAppDelegate() override;

    // The start-up sequence: the start-up task (whose scan runs in the
    // background and lands after this returns), the controller, the
    // callbacks and the first show.
    void applicationDidFinishLaunching();

    // A development aid that takes the place of the launcher: when set before
    // start-up, it runs once the first scan has landed, nothing is shown,
    // and the app quits when it calls done.
    std::function<void(std::function<void()> done)> developmentRun;

    LaunchStore& store() { return *m_store; }
    IconCache& icons() { return *m_icons; }
    LaunchSettings& settings() { return *m_settings; }
    // Where the settings are stored.
    UserDefaults& defaults() { return m_services.defaults; }
    LaunchWindowController* controller() { return m_controller.get(); }
    LaunchActions* actions() { return m_actions.get(); }
    QQmlEngine& engine() { return *m_engine; }
    // Made on first use.
    LayoutSync& sync();
    // The triggers, the hot key, the status item and the app icon.
    AppShell& shell() { return *m_shell; }
    // The first-run onboarding; made at start-up.
    LaunchOnboarding* onboarding() { return m_onboarding.get(); }

    // Started by the login item's autostart entry, which passes its argument.
    bool launchedAsLoginItem() const;

    // A second start of the app, as a click on its Dock icon: toggles.
    void applicationShouldHandleReopen();
    void toggleLauncher();

signals:
    // The start-up task has run: apps scanned, folders watched, window ready.
    void startupFinished();

private:
    void runStartupTask();
    void whenStartupScanLanded();
    void loadFirstPageIcons();
    void finishStartAfterFirstFrame();
    void afterLauncherFirstFrame(std::function<void()> action);
    void givePanelItsServices();
    bool onboardingComplete() const;
    // The launcher shows at the end of start-up, not onboarding or nothing.
    bool showsLauncherAtStart() const;
    void makeOnboarding();
    void startOnboardingSnapshot();

    Services m_services;
    std::unique_ptr<LaunchStore> m_store;
    std::unique_ptr<IconCache> m_icons;
    std::unique_ptr<LaunchSettings> m_settings;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<LaunchActions> m_actions;
    std::unique_ptr<RunningAppsMonitor> m_runningApps;
    std::unique_ptr<LaunchWindowController> m_controller;
    std::unique_ptr<LaunchScreenHost> m_screen;
    std::unique_ptr<LayoutSync> m_sync;
    std::unique_ptr<AppShell> m_shell;
    std::unique_ptr<LaunchOnboarding> m_onboarding;
    bool m_awaitingLauncherFirstFrame = false;
    std::vector<std::function<void()>> m_afterLauncherFirstFrame;
};
