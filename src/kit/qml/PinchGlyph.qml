import QtQuick
import Zelo.Kit

// A trackpad with four finger dots that pinch together and spread apart in a
// 2 s cycle while on screen.
Item {
    id: glyph

    readonly property bool pinched: loop.active
    readonly property real side: Math.min(width, height)
    property real spread: (pinched ? 0.1 : 0.3) * side
    Behavior on spread { NumberAnimation { duration: glyph.pinched ? 650 : 350; easing.type: glyph.pinched ? Easing.InOutQuad : Easing.OutQuad } }

    PulseLoop {
        id: loop
        pattern: PulseLoop.Pinch
        running: glyph.visible && glyph.Window.window !== null && glyph.Window.visibility !== Window.Hidden
    }

    Rectangle {
        anchors.centerIn: parent
        width: 1.3 * glyph.side
        height: glyph.side
        radius: 0.16 * glyph.side
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.12) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.05) }
        }
        border.width: 0.8
        border.color: Qt.rgba(1, 1, 1, 0.16)
    }

    Repeater {
        model: [Math.PI / 2, -Math.PI / 5, -Math.PI / 2, -4 * Math.PI / 5]
        delegate: Rectangle {
            required property real modelData
            readonly property real diameter: 0.13 * glyph.side
            width: diameter
            height: diameter
            radius: diameter / 2
            color: Qt.rgba(1, 1, 1, 0.9)
            x: glyph.width / 2 + 1.2 * glyph.spread * Math.cos(modelData) - diameter / 2
            y: glyph.height / 2 + glyph.spread * Math.sin(modelData) - diameter / 2
            scale: glyph.pinched ? 0.85 : 1
            Behavior on scale { NumberAnimation { duration: 500 } }
        }
    }
}
