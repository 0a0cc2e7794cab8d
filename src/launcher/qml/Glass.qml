import QtQuick
import Zelo.Launcher

// The glass of the launcher's panels and cards: the backdrop behind it, cut
// to its rounded shape and lightened, with a faint border inside its edge;
// images made off screen get a flat translucent fill. Content goes on top.
Item {
    id: glass

    property real radius: 0
    // The surface's own paint over the glass, under its content; none by default.
    property color fill: "transparent"
    readonly property bool offscreen: LaunchGlass.offscreenRendering
    readonly property Item backdrop: LaunchGlass.backdrop

    // The glass moves with its ancestors (a sliding page, a growing panel),
    // which no binding sees: the backdrop under it is found again per frame.
    function follow() {
        if (!backdrop || !visible)
            return
        const r = glass.mapToItem(backdrop, 0, 0, width, height)
        const s = behind.sourceRect
        if (r.x !== s.x || r.y !== s.y || r.width !== s.width || r.height !== s.height)
            behind.sourceRect = r
    }
    Connections {
        target: glass.Window.window
        function onFrameSwapped() { glass.follow() }
    }
    Component.onCompleted: follow()

    // What shows through has no detail of its own (a blurred wallpaper, a
    // colour, a gradient, under a flat tint), so it is copied and held at
    // half size; the mask cuts the edge at full size.
    readonly property size halfSize: Qt.size(Math.ceil(width / 2), Math.ceil(height / 2))

    Item {
        id: material
        anchors.fill: parent
        visible: !glass.offscreen
        layer.enabled: visible
        layer.textureSize: glass.halfSize
        layer.smooth: true
        layer.effect: RoundedMask {
            radius: glass.radius
        }

        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: glass.backdrop
            textureSize: glass.halfSize
            smooth: true
            hideSource: false
            visible: glass.backdrop !== null
        }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(1, 1, 1, 0.1)
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: glass.offscreen
        radius: glass.radius
        color: Qt.rgba(1, 1, 1, 0.2)
    }

    Rectangle {
        anchors.fill: parent
        visible: glass.fill.a > 0
        radius: glass.radius
        color: glass.fill
    }

    // Inside the edge, so the surface keeps its outer size.
    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        color: "transparent"
        border.width: glass.offscreen ? 0.6 : 0.5
        border.color: Qt.rgba(1, 1, 1, glass.offscreen ? 0.22 : 0.18)
    }
}
