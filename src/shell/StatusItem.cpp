/*
 * Shows the tray icon and turns its menu's actions into handler calls. The constructor builds the
 * menu from the shared item list, hands it to the icon and then shows the icon; the actions work
 * on their own from there.
 */
#include "StatusItem.h"

#include <QMenu>
#include <QSystemTrayIcon>

StatusItem::StatusItem(const QIcon& icon, Handler handler, QObject* parent)
    : QObject(parent)
    , m_menu(buildMenu(AppMenus::statusMenu(), handler))
    , m_tray(new QSystemTrayIcon(icon, this))
{
    m_tray->setToolTip(QStringLiteral("Zelo Launch"));
    // The icon does not own the menu; m_menu does, and it is destroyed before the icon, a child
    // object. The destructor therefore hides the icon first.
    m_tray->setContextMenu(m_menu.get());
    // A plain click opens the menu too, as the status item does.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_menu->popup(m_tray->geometry().center());
    });
    m_tray->show();
}

StatusItem::~StatusItem()
{
    m_tray->hide();
}

std::unique_ptr<QMenu> StatusItem::buildMenu(const QList<AppMenus::Item>& items, const Handler& handler)
{
    auto menu = std::make_unique<QMenu>();
    for (const AppMenus::Item& item : items) {
        if (item.command == AppMenus::Command::separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.text());
        action->setShortcut(item.shortcut);
        // The handler is copied into each action, so the menu does not depend on the caller's
        // object.
        QObject::connect(action, &QAction::triggered, menu.get(), [handler, command = item.command] {
            if (handler)
                handler(command);
        });
    }
    return menu;
}
