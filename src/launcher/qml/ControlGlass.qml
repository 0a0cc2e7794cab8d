import QtQuick
import Zelo.Launcher

// The glass of the search field and the Done button: the backdrop behind
// it, cut to its shape, under a border that is light at the top, faint in
// the middle and brighter again at the bottom. Off-screen images keep it.
Item {
    id: glass

    property real radius: height / 2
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

    Item {
        id: material
        anchors.fill: parent
        layer.enabled: true
        layer.effect: RoundedMask {
            radius: glass.radius
        }

        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: glass.backdrop
            hideSource: false
            visible: glass.backdrop !== null
        }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(1, 1, 1, 0.1)
        }
    }

    Item {
        id: border
        anchors.fill: parent
        layer.enabled: true
        layer.effect: RoundedMask {
            radius: glass.radius
            edgeWidth: 0.8
        }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.45) }
                GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.08) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.22) }
            }
        }
    }
}
