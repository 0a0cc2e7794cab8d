import QtQuick
import QtQuick.Controls

// A menu drawn from the item list a C++ menu model builds: actions,
// dividers, inline section headers and submenus, a checkmark before a
// checked title. It decides nothing itself.
Menu {
    id: root

    property var items: []
    // Set on a submenu whose own title carries the checkmark.
    property bool marked: false
    signal chosen(string command, string argument)

    onItemsChanged: populate()
    Component.onCompleted: populate()

    // Draws the submenu entries that Menu makes itself.
    delegate: MenuItem {
        id: submenuRow
        contentItem: ItemsMenuLabel {
            text: submenuRow.text
            marked: submenuRow.subMenu !== null && submenuRow.subMenu.marked
            font: submenuRow.font
            enabled: submenuRow.enabled
        }
    }

    function populate() {
        while (root.count > 0) {
            const row = root.itemAt(0)
            if (row.subMenu)
                root.removeMenu(row.subMenu)
            else
                root.removeItem(row)
        }
        fill(root, root.items)
    }

    // Every row and submenu is made with the menu that shows it as its
    // parent: an object made without one belongs to the script engine, whose
    // garbage collector frees it while the menu still holds it.
    function fill(menu, list) {
        const rows = menu.contentItem
        for (let i = 0; i < list.length; ++i) {
            const item = list[i]
            if (item.kind === "divider") {
                menu.addItem(separator.createObject(rows))
            } else if (item.kind === "section") {
                menu.addItem(header.createObject(rows, { text: item.title }))
                fill(menu, item.children)
            } else if (item.kind === "submenu") {
                const sub = submenu.createObject(menu, { title: item.title, marked: item.checked })
                fill(sub, item.children)
                menu.addMenu(sub)
            } else {
                menu.addItem(action.createObject(rows, {
                    text: item.title, enabled: item.enabled, marked: item.checked,
                    command: item.command, argument: item.argument, shortcutText: item.shortcut }))
            }
        }
    }

    Component {
        id: separator
        MenuSeparator {}
    }

    Component {
        id: header
        MenuItem {
            id: headerRow
            enabled: false
            contentItem: ItemsMenuLabel {
                text: headerRow.text
                font.pixelSize: 11
                font.bold: true
                enabled: false
            }
        }
    }

    Component {
        id: submenu
        Menu {
            property bool marked: false
            delegate: root.delegate
        }
    }

    Component {
        id: action
        MenuItem {
            id: actionRow
            property string command
            property string argument
            property string shortcutText
            property bool marked: false
            onTriggered: root.chosen(command, argument)
            contentItem: ItemsMenuLabel {
                text: actionRow.text
                marked: actionRow.marked
                shortcutText: actionRow.shortcutText
                font: actionRow.font
                enabled: actionRow.enabled
            }
        }
    }
}
