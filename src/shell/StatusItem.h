#pragma once

#include "AppMenus.h"

#include <QIcon>
#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

// The app's item in the desktop's tray: its icon, and the status menu on a
// click. Each menu command goes to the handler.
class StatusItem : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(AppMenus::Command)>;

    StatusItem(const QIcon& icon, Handler handler, QObject* parent = nullptr);
    ~StatusItem() override;

    QMenu* menu() const { return m_menu.get(); }
    QSystemTrayIcon* trayIcon() const { return m_tray; }

    // A menu of the items, each sending its command to the handler.
    static std::unique_ptr<QMenu> buildMenu(const QList<AppMenus::Item>& items, const Handler& handler);

private:
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_tray = nullptr;
};
