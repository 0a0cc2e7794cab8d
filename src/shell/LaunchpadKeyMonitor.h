#pragma once

#include "Scheduler.h"

#include <QObject>
#include <QUrl>
#include <functional>

class AccessibilityTrust;
class LaunchpadKeyTap;
struct LaunchpadKeyEvent;

// Lets the keys that open the system's app grid open the launcher instead:
// F4, the launch key in its place, and the keyboard's Launch Panel key. It
// swallows them, so the system does not act on them too, and presses once
// per press. Without the permission to watch the session's keys it polls
// every 2 s until the permission is granted.
class LaunchpadKeyMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool needsPermission READ needsPermission NOTIFY needsPermissionChanged)

public:
    static constexpr std::chrono::milliseconds permissionPollInterval{2000};
    static inline const QUrl accessibilityPane{
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility")};

    LaunchpadKeyMonitor(LaunchpadKeyTap& tap, AccessibilityTrust& trust, std::function<void(const QUrl&)> openURL,
                        Scheduler& scheduler = Scheduler::system(), QObject* parent = nullptr);
    ~LaunchpadKeyMonitor() override;

    bool isEnabled() const { return m_enabled; }
    // Any value, equal or not: true starts the monitor, false stops it.
    void setEnabled(bool enabled);

    bool needsPermission() const { return m_needsPermission; }
    bool isRunning() const { return m_tapInstalled; }
    bool isWaitingForPermission() const { return m_pollTicket != 0; }

    std::function<void()> onPress;

    // Shows the system's prompt; when still untrusted, opens the
    // Accessibility pane of the system settings.
    Q_INVOKABLE void requestPermission();

    // True to let the event go on, false to swallow it.
    bool handle(const LaunchpadKeyEvent& event);

signals:
    void needsPermissionChanged();

private:
    void start();
    void stop();
    void schedulePermissionPoll();
    void pollPermission();
    void setNeedsPermission(bool needs);

    LaunchpadKeyTap& m_tap;
    AccessibilityTrust& m_trust;
    std::function<void(const QUrl&)> m_openURL;
    Scheduler& m_scheduler;
    bool m_enabled = false;
    bool m_needsPermission = false;
    bool m_tapInstalled = false;
    Scheduler::Ticket m_pollTicket = 0;
};
