import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit

// A drawn keyboard key that presses itself every 1.76 s while on screen.
Item {
    id: key

    property string label
    property real keyWidth: 64
    readonly property bool pressed: loop.active

    width: keyWidth
    height: 64

    PulseLoop {
        id: loop
        pattern: PulseLoop.KeyPress
        running: key.visible && key.Window.window !== null && key.Window.visibility !== Window.Hidden
    }

    DropShadow {
        anchors.fill: body
        source: body
        verticalOffset: 8
        radius: 12
        samples: 25
        color: Qt.rgba(0, 0, 0, 0.45)
        transparentBorder: true
    }

    Item {
        id: body
        anchors.fill: parent

        Rectangle {
            y: 5
            width: parent.width
            height: 58
            radius: 12
            color: Qt.rgba(0.07, 0.07, 0.07, 1)
        }
        Rectangle {
            objectName: "keyFace"
            y: key.pressed ? 4 : 0
            Behavior on y { NumberAnimation { duration: key.pressed ? 140 : 300; easing.type: Easing.OutBack } }
            width: parent.width
            height: 58
            radius: 12
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0.27, 0.27, 0.27, 1) }
                GradientStop { position: 1; color: Qt.rgba(0.17, 0.17, 0.17, 1) }
            }
            border.width: 0.8
            border.color: Qt.rgba(1, 1, 1, 0.15)
            Text {
                anchors.centerIn: parent
                text: key.label
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.92)
                font.pixelSize: 19
                font.weight: Font.Medium
            }
        }
    }
}
