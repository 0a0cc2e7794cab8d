import QtQuick
import QtQuick.Controls.Basic

// The look of the launcher's menus and their submenus: dark, as the whole
// launcher screen is, with rows of one fixed height.
Menu {
    id: root

    // Set on a submenu whose own title carries the checkmark.
    property bool marked: false

    padding: 5

    background: Rectangle {
        implicitWidth: 220
        radius: 7
        color: Qt.rgba(0.16, 0.16, 0.17, 1)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }

    // Draws the submenu entries that Menu makes itself.
    delegate: ItemsMenuRow {
        marked: subMenu !== null && subMenu.marked
    }
}
