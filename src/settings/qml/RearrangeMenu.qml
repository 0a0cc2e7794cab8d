import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// The "Rearrange" pull-down: its three items run the default arrangement,
// the reset to name order and the arrangement by category, at once.
SmallButton {
    id: button

    // The launcher's actions, whose arrangements the items call.
    property var actions
    // The three item texts, in that order.
    property var items: []

    objectName: "rearrangeButton"
    text: qsTr("Rearrange")
    onClicked: menu.popup(button, 0, button.height)

    component RowItem: MenuItem {
        id: rowItem
        background: PopupHighlight {
            highlighted: rowItem.highlighted
        }
    }

    Menu {
        id: menu
        objectName: "rearrangeMenu"
        RowItem {
            objectName: "arrangeByDefault"
            text: button.items[0] ?? ""
            onTriggered: button.actions.arrangeByDefault()
        }
        RowItem {
            objectName: "resetLayout"
            text: button.items[1] ?? ""
            onTriggered: button.actions.resetLayout()
        }
        RowItem {
            objectName: "arrangeByCategory"
            text: button.items[2] ?? ""
            onTriggered: button.actions.arrangeByCategory()
        }
    }
}
