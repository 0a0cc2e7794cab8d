import QtQuick
import QtQuick.Controls
import Zelo.Launcher

// The card in which an app or a folder is renamed. A click beside it,
// Cancel or Escape discard the text; Return or Rename save it.
Item {
    id: root

    required property RenameDialog dialog

    anchors.fill: parent
    visible: dialog.isOpen

    Connections {
        target: root.dialog
        function onPrepared() {
            root.takeFocus()
            field.selectAll()
        }
    }

    function takeFocus() {
        field.forceActiveFocus()
    }

    // Takes every click beside the card.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: root.dialog.cancel()
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: card
        objectName: "renameCard"
        anchors.centerIn: parent
        width: 380
        height: content.implicitHeight + 44
        radius: 22
        color: "transparent"

        // Nearly opaque, so what lies behind never shows through the text.
        Glass {
            anchors.fill: parent
            radius: 22
            fill: Qt.rgba(0.12, 0.12, 0.12, 0.96)
        }

        // Clicks on the card stay on it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: content
            anchors.fill: parent
            anchors.margins: 22
            spacing: 14

            Text {
                width: parent.width
                text: root.dialog.title
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: "white"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }

            TextField {
                id: field
                objectName: "renameField"
                width: parent.width
                placeholderText: qsTr("Name")
                text: root.dialog.text
                color: "white"
                selectedTextColor: "white"
                placeholderTextColor: Qt.rgba(1, 1, 1, 0.4)
                font.pixelSize: 13
                selectByMouse: true
                background: Rectangle {
                    radius: 6
                    color: Qt.rgba(1, 1, 1, 0.08)
                    border.color: field.activeFocus ? "#0a84ff" : Qt.rgba(1, 1, 1, 0.2)
                    border.width: field.activeFocus ? 2 : 1
                }
                onTextEdited: root.dialog.text = text
                // Taken here: the card is gone once the key has saved, and
                // the grid below must not open its first entry with it.
                Keys.onReturnPressed: root.dialog.commit()
                Keys.onEnterPressed: root.dialog.commit()
                Keys.onEscapePressed: root.dialog.cancel()
            }

            Row {
                anchors.right: parent.right
                spacing: 10

                CardButton {
                    objectName: "cancelButton"
                    text: qsTr("Cancel")
                    onClicked: root.dialog.cancel()
                }
                CardButton {
                    objectName: "renameButton"
                    text: qsTr("Rename")
                    prominent: true
                    onClicked: root.dialog.commit()
                }
            }
        }
    }
}
