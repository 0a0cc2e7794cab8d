import QtQuick
import QtQuick.Controls

// A large button of the dark cards: accent-filled when prominent.
Button {
    id: root

    property bool prominent: false

    font.pixelSize: 13
    implicitHeight: 30
    leftPadding: 16
    rightPadding: 16

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.enabled ? "white" : Qt.rgba(1, 1, 1, 0.35)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 7
        color: root.prominent ? (root.enabled ? (root.down ? "#0060df" : "#0a84ff") : Qt.rgba(1, 1, 1, 0.1))
                              : (root.down ? Qt.rgba(1, 1, 1, 0.24) : Qt.rgba(1, 1, 1, 0.14))
    }
}
