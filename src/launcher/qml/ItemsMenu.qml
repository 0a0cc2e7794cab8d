import QtQuick
import QtQuick.Controls.Basic

// A menu drawn from the item list a C++ menu model builds: actions,
// dividers, inline section headers and submenus, a checkmark before a
// checked title. It decides nothing itself.
ItemsMenuFrame {
    id: root

    // A click beside the menu only closes it: nothing below takes it.
    modal: true
    dim: false

    property var items: []
    signal chosen(string command, string argument)

    onItemsChanged: populate()
    Component.onCompleted: populate()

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
        MenuSeparator {
            topPadding: 5
            bottomPadding: 5
            contentItem: Rectangle {
                implicitWidth: 200
                implicitHeight: 1
                color: Qt.rgba(1, 1, 1, 0.14)
            }
        }
    }

    Component {
        id: header
        ItemsMenuRow {
            header: true
            enabled: false
        }
    }

    Component {
        id: submenu
        ItemsMenuFrame {}
    }

    Component {
        id: action
        ItemsMenuRow {
            onTriggered: root.chosen(command, argument)
        }
    }
}
