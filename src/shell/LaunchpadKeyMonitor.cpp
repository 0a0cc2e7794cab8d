/*
 * Keeps the key tap installed while enabled and trusted, and turns its events into presses.
 * Enabling either installs the tap at once or, without trust, starts a poll that comes back to
 * start() when trust is found.
 */
#include "LaunchpadKeyMonitor.h"

#include "AccessibilityTrust.h"
#include "ActivationLog.h"
#include "LaunchpadKeyEvent.h"
#include "LaunchpadKeyTap.h"

LaunchpadKeyMonitor::LaunchpadKeyMonitor(LaunchpadKeyTap& tap, AccessibilityTrust& trust,
                                         std::function<void(const QUrl&)> openURL, Scheduler& scheduler,
                                         QObject* parent)
    : QObject(parent)
    , m_tap(tap)
    , m_trust(trust)
    , m_openURL(std::move(openURL))
    , m_scheduler(scheduler)
{
}

LaunchpadKeyMonitor::~LaunchpadKeyMonitor()
{
    stop();
}

void LaunchpadKeyMonitor::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        start();
    else
        stop();
}

void LaunchpadKeyMonitor::start()
{
    // Also ends a leftover poll: enabling again after trust was granted installs the tap while the
    // earlier ticket is still pending.
    if (m_tapInstalled)
        return;
    if (!m_trust.isTrusted()) {
        setNeedsPermission(true);
        schedulePermissionPoll();
        return;
    }
    setNeedsPermission(false);
    // A failed install leaves the monitor not running and schedules no retry; the next
    // setEnabled(true) tries again.
    if (!m_tap.install([this](const LaunchpadKeyEvent& event) { return handle(event); }))
        return;
    m_tapInstalled = true;
    qCInfo(lcActivation) << "Launchpad key monitor active";
}

void LaunchpadKeyMonitor::stop()
{
    m_scheduler.cancel(m_pollTicket);
    m_pollTicket = 0;
    if (m_tapInstalled)
        m_tap.remove();
    m_tapInstalled = false;
}

void LaunchpadKeyMonitor::schedulePermissionPoll()
{
    // Cancelling first keeps at most one poll pending, however often start() runs untrusted.
    m_scheduler.cancel(m_pollTicket);
    m_pollTicket = m_scheduler.schedule(permissionPollInterval, this, [this] { pollPermission(); });
}

void LaunchpadKeyMonitor::pollPermission()
{
    m_pollTicket = 0;
    if (!m_enabled)
        return;
    if (m_trust.isTrusted())
        start();
    else
        schedulePermissionPoll();
}

void LaunchpadKeyMonitor::setNeedsPermission(bool needs)
{
    if (m_needsPermission == needs)
        return;
    m_needsPermission = needs;
    emit needsPermissionChanged();
}

void LaunchpadKeyMonitor::requestPermission()
{
    // A grant made later in the settings is noticed by the pending poll, not here.
    if (m_trust.requestTrust())
        return;
    if (m_openURL)
        m_openURL(accessibilityPane);
}

bool LaunchpadKeyMonitor::handle(const LaunchpadKeyEvent& event)
{
    using Type = LaunchpadKeyEvent::Type;
    // These notices carry no key; they switch an installed tap back on and pass through.
    if (event.type == Type::disabledByTimeout || event.type == Type::disabledByUserInput) {
        if (m_tapInstalled)
            m_tap.enable();
        return true;
    }
    const LaunchpadKeyEvent::Decision decision = event.decide();
    // Without an onPress handler the key is still swallowed.
    if (decision.press && onPress)
        onPress();
    return !decision.swallow;
}
