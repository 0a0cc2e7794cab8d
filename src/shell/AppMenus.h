#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The app's menus as data: the status item's menu, the main menu (which,
// with no global menu bar here, lives on as shortcuts and in the status
// item's and the launcher's menus) and the Dock menu. Titles are English
// source texts, translated when shown.
namespace AppMenus {

enum class Command {
    separator,
    toggleLauncher,
    openSettings,
    checkForUpdates,
    showAbout,
    hide,
    quit,
    cut,
    copy,
    paste,
    selectAll,
};

struct Item {
    Command command = Command::separator;
    const char* title = "";  // translation context "AppMenus"
    QKeySequence shortcut;

    QString text() const;
    bool operator==(const Item&) const = default;
};

struct Submenu {
    const char* title = "";
    QList<Item> items;
};

QList<Item> statusMenu();
QList<Submenu> mainMenu();
QList<Item> dockMenu();

} // namespace AppMenus
