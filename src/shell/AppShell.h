#pragma once

#include "ActivationWiring.h"
#include "AppMenus.h"
#include "AppPresence.h"
#include "AppShortcuts.h"

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>

class LaunchSettings;
class UserDefaults;

// The app's presence and ways in, as the application delegate wires them:
// the triggers and the hot key from the activation settings, the status
// item and taskbar presence from the Dock and menu-bar settings, the
// application icon, the menu commands and the second start of the app.
class AppShell : public QObject {
    Q_OBJECT

public:
    // What the shell asks of the rest of the app.
    struct Hooks {
        TriggerRouting::Launcher launcher;
        std::function<void()> openSettings;  // the General tab
        std::function<void()> showAbout;     // the About tab
        std::function<void()> checkForUpdates;
        std::function<void()> quit;
        std::function<bool()> onboardingComplete;
    };

    AppShell(LaunchSettings& settings, UserDefaults& defaults, ActivationWiring::Sources sources, Hooks hooks,
             AppPresence::StatusItemFactory makeStatusItem = {}, QObject* parent = nullptr);
    ~AppShell() override;

    // The settings' activation and Dock callbacks; the style callback runs
    // dropWindow after the launcher has been hidden at once.
    void installSettingsCallbacks(std::function<void()> dropWindow);

    void applyDockPolicy();
    // Sets the application icon once it is drawn, off the GUI thread.
    void applyAppIcon();
    void applyActivation();
    // The main menu's keys, for every window of the app.
    void installShortcuts();

    // A second start of the app: the Dock-icon click.
    void reopen() { m_activation.routing().route(TriggerRouting::Trigger::reopen); }
    void toggleLauncher() const { m_activation.toggleLauncher(); }
    void handle(AppMenus::Command command);

    ActivationWiring& activation() { return m_activation; }
    AppPresence& presence() { return m_presence; }

signals:
    void appIconApplied();

private:
    std::unique_ptr<StatusItem> makeStatusItem();

    LaunchSettings& m_settings;
    UserDefaults& m_defaults;
    Hooks m_hooks;
    ActivationWiring m_activation;
    AppPresence m_presence;
    AppShortcuts m_shortcuts;
    quint64 m_appIconRequest = 0;
    // Where the app's icon is drawn: off Qt's global pool, whose threads the
    // painting of images borrows, and below the interface's priority.
    QThreadPool m_iconPool;
};
