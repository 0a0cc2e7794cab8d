import QtQuick

// A small magnifying glass: a ring and its handle.
Item {
    id: root
    property color color: Qt.rgba(1, 1, 1, 0.6)

    Rectangle {
        width: root.width * 0.72
        height: width
        radius: width / 2
        color: "transparent"
        border.color: root.color
        border.width: 1.5
    }
    Rectangle {
        x: root.width * 0.62
        y: root.height * 0.68
        width: root.width * 0.42
        height: 1.8
        radius: 1
        color: root.color
        rotation: 45
        transformOrigin: Item.Left
    }
}
