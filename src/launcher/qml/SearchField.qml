import QtQuick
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

        // A plain text input with its own placeholder: the launcher's first
        // frame does without the controls module.
        TextInput {
            id: input
            objectName: "searchText"
            readonly property string placeholderText: qsTr("Search")
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 14 - menuButton.width - 2 * parent.spacing
            leftPadding: 4
            // A query longer than the field scrolls inside it.
            clip: true
            verticalAlignment: TextInput.AlignVCenter
            selectByMouse: true
            text: field.model.query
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

            Text {
                objectName: "searchPlaceholder"
                anchors.fill: parent
                anchors.leftMargin: input.leftPadding
                visible: input.length === 0 && input.preeditText === ""
                text: input.placeholderText
                color: Qt.rgba(1, 1, 1, 0.62)
                font: input.font
                elide: Text.ElideRight
                verticalAlignment: input.verticalAlignment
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
