import QtQuick
import QtQuick.Controls

// The compact checkbox of the dark sheet: an accent square with a tick when on.
CheckBox {
    id: root

    spacing: 8
    padding: 0
    indicator: Rectangle {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 16
        implicitHeight: 16
        radius: 4
        color: root.checked ? "#0a84ff" : Qt.rgba(1, 1, 1, 0.08)
        border.color: root.checked ? "#0a84ff" : Qt.rgba(1, 1, 1, 0.35)
        opacity: root.enabled ? 1 : 0.4
        Text {
            anchors.centerIn: parent
            visible: root.checked
            text: "✓"
            color: "white"
            font.pixelSize: 12
            font.bold: true
        }
    }
    contentItem: Text {
        leftPadding: root.text.length > 0 ? root.indicator.width + root.spacing : root.indicator.width
        text: root.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 13
        verticalAlignment: Text.AlignVCenter
    }
}
