import QtQuick
import Zelo.Kit

// The white capsule call to action with a trailing arrow.
Item {
    id: button

    property string title

    signal action()

    implicitWidth: label.implicitWidth + 44
    implicitHeight: 40
    scale: area.pressed ? 0.96 : (area.containsMouse ? 1.03 : 1)
    Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.OutBack } }

    Rectangle {
        id: glow
        anchors.centerIn: parent
        width: parent.width + (area.containsMouse ? 20 : 10)
        height: parent.height + (area.containsMouse ? 20 : 10)
        radius: height / 2
        color: "white"
        opacity: area.containsMouse ? 0.12 : 0.05
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "white"
    }
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr(button.title)
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            name: "arrow.right"
            color: "black"
            weight: Font.Bold
            transform: Translate { x: area.containsMouse ? 2 : 0 }
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.action()
    }
}
