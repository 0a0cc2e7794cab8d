import QtQuick
import Qt5Compat.GraphicalEffects

// A rounded shape filled with a linear gradient from its top-leading to its
// bottom-trailing corner through evenly spaced colours.
Item {
    id: shape

    property var colors: []
    property real radius: 0

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: shape.radius
        visible: false
    }

    LinearGradient {
        anchors.fill: parent
        source: mask
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: Gradient {
            id: stops
        }
    }

    Component {
        id: stopComponent
        GradientStop {}
    }

    onColorsChanged: {
        const made = []
        for (let i = 0; i < colors.length; ++i)
            made.push(stopComponent.createObject(shape, {
                position: colors.length > 1 ? i / (colors.length - 1) : 0,
                color: colors[i]
            }))
        stops.stops = made
    }
    Component.onCompleted: colorsChanged()
}
