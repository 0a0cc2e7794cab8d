import QtQuick

// The card's glass: a thin tinted fill of its rounded shape with a faint
// inner border. There is no compositor blur behind a window here.
Item {
    id: glass
    property real radius: 26

    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        color: Qt.rgba(0.16, 0.16, 0.18, 0.35)
    }
    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.18)
    }
}
