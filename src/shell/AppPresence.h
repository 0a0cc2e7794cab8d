#pragma once

#include "StatusItem.h"

#include <QObject>
#include <functional>
#include <memory>

// Where the app shows itself: in the taskbar (the Dock setting) and as a
// status item in the tray (the menu-bar setting). The item exists exactly
// while the setting is on and the desktop has a tray.
class AppPresence : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showsInTaskbar READ showsInTaskbar NOTIFY showsInTaskbarChanged)

public:
    using StatusItemFactory = std::function<std::unique_ptr<StatusItem>()>;

    // The factory is asked only when the desktop has a tray.
    AppPresence(std::function<bool()> trayAvailable, StatusItemFactory makeStatusItem, QObject* parent = nullptr);
    ~AppPresence() override;

    void applyDockPolicy(bool showInDock, bool showInMenuBar);

    bool showsInTaskbar() const { return m_showsInTaskbar; }
    StatusItem* statusItem() const { return m_statusItem.get(); }

signals:
    void showsInTaskbarChanged();

private:
    std::function<bool()> m_trayAvailable;
    StatusItemFactory m_makeStatusItem;
    std::unique_ptr<StatusItem> m_statusItem;
    bool m_showsInTaskbar = false;
    bool m_loggedNoTray = false;
};
