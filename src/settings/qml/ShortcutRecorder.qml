import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit
import Zelo.Settings

// Records the global shortcut: the record button takes the next key pressed
// with its modifiers; Escape ends the recording and keeps the old shortcut;
// the cross clears it.
Column {
    id: recorder

    property alias settings: capture.settings
    readonly property alias capture: capture

    spacing: 2

    ShortcutCapture {
        id: capture
        window: recorder.Window.window
    }

    Row {
        anchors.right: parent.right
        spacing: 4

        Button {
            id: recordButton
            objectName: "recordButton"
            implicitHeight: 24
            padding: 2
            leftPadding: 8
            rightPadding: 8
            focusPolicy: Qt.StrongFocus
            contentItem: Text {
                text: capture.buttonText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: KitStyle.primaryText
                font.pixelSize: 12
                font.weight: Font.Medium
                width: Math.max(96, implicitWidth)
            }
            implicitWidth: Math.max(96, contentItem.implicitWidth) + leftPadding + rightPadding
            onClicked: {
                capture.toggle()
                if (capture.isRecording)
                    forceActiveFocus()
            }
            onActiveFocusChanged: {
                if (!activeFocus)
                    capture.stop()
            }
        }

        AbstractButton {
            objectName: "clearShortcut"
            visible: capture.showsClear
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Clear shortcut")
            contentItem: Glyph {
                name: "xmark.circle.fill"
                color: KitStyle.secondaryText
            }
            onClicked: capture.clear()
        }
    }

    Text {
        objectName: "recorderMessage"
        anchors.right: parent.right
        visible: text.length > 0
        width: Math.min(implicitWidth, 220)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignRight
        text: capture.message
        textFormat: Text.PlainText
        color: "orange"
        font.pixelSize: KitStyle.captionSize
    }

    Component.onDestruction: capture.stop()
}
