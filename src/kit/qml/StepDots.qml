import QtQuick

// One dot per step; the current one is wide.
Row {
    id: dots

    property int count: 0
    property int index: 0

    spacing: 6

    Repeater {
        model: Math.max(0, dots.count)
        delegate: Rectangle {
            required property int index
            readonly property bool current: index === dots.index
            width: current ? 20 : 6
            height: 6
            radius: 3
            color: Qt.rgba(1, 1, 1, current ? 0.9 : 0.2)
            Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
        }
    }
}
