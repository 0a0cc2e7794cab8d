import QtQuick
import QtQuick.Controls.Basic as Basic
import Zelo.Kit
import Zelo.Launcher

// The search capsule at the top of the launcher: the magnifier, the text
// field bound to the query and the button of the launcher menu. Arrows and
// Return go to the screen's list first (listKeys), then edit the text.
Item {
    id: field

    required property LaunchModel model
    // The caret's blink; without one the caret shows while the field has the keyboard.
    property CaretBlink caret: null
    // Takes a list key (Qt key code) and answers whether it was handled.
    property var listKeys: function(key) { return false }
    property alias textField: input
    signal menuRequested(Item anchor)

    width: 240
    height: 38

    function focusText() {
        input.forceActiveFocus()
    }

    ControlGlass {
        anchors.fill: parent
    }

    Row {
        x: 14
        width: parent.width - 28
        height: parent.height
        spacing: 8

        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            name: "magnifyingglass"
            weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.85)
        }

        Basic.TextField {
            id: input
            objectName: "searchText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 14 - menuButton.width - 2 * parent.spacing
            padding: 0
            background: null
            text: field.model.query
            placeholderText: qsTr("Search")
            placeholderTextColor: Qt.rgba(1, 1, 1, 0.62)
            color: "white"
            selectionColor: Qt.rgba(1, 1, 1, 0.3)
            selectedTextColor: "white"
            font.pixelSize: 14
            Accessible.name: qsTr("Search")
            onTextEdited: field.model.query = text
            onCursorPositionChanged: if (field.caret) field.caret.restart()

            cursorDelegate: Rectangle {
                objectName: "caret"
                width: 1
                color: input.color
                visible: field.caret ? field.caret.visible
                                     : input.activeFocus && input.selectionStart === input.selectionEnd
            }

            Binding {
                target: field.caret
                when: field.caret !== null
                property: "active"
                value: input.activeFocus && input.selectionStart === input.selectionEnd
            }

            Keys.onPressed: function(event) {
                const key = SearchFieldKeys.listKey(event.key, field.model.isSearching, field.model.keyboardIndex)
                event.accepted = key !== 0 && field.listKeys(key)
            }
        }

        Item {
            id: menuButton
            objectName: "launcherMenuButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18

            Glyph {
                anchors.centerIn: parent
                width: 14
                height: 14
                name: "ellipsis.circle"
                weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.8)
            }

            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: field.menuRequested(menuButton)
            }
        }
    }
}
