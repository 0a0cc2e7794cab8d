/*
 * Keeps the taskbar flag and the status item in step with two settings. Calling it again with the
 * same values emits no signal and keeps an existing item.
 */
#include "AppPresence.h"

#include "ActivationLog.h"

AppPresence::AppPresence(std::function<bool()> trayAvailable, StatusItemFactory makeStatusItem, QObject* parent)
    : QObject(parent)
    , m_trayAvailable(std::move(trayAvailable))
    , m_makeStatusItem(std::move(makeStatusItem))
{
}

AppPresence::~AppPresence() = default;

void AppPresence::applyDockPolicy(bool showInDock, bool showInMenuBar)
{
    if (m_showsInTaskbar != showInDock) {
        m_showsInTaskbar = showInDock;
        emit showsInTaskbarChanged();
    }
    if (!showInMenuBar) {
        m_statusItem.reset();
        return;
    }
    if (m_statusItem)
        return;
    // The tray is looked for on each call that still lacks an item, so one that appears later is
    // used at the next call. Its absence is logged once.
    if (!m_trayAvailable || !m_trayAvailable()) {
        if (!m_loggedNoTray)
            qCInfo(lcActivation) << "The desktop has no tray: no status item";
        m_loggedNoTray = true;
        return;
    }
    m_statusItem = m_makeStatusItem();
}
