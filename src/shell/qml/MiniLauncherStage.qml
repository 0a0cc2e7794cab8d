import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit
import Zelo.Launcher
import Zelo.Shell

// The launcher in miniature: a pinch on the glyph opens a grid of up to
// twelve icons over a brighter backdrop, which closes again, in a loop.
Item {
    id: stage

    // Icon image URLs; the first twelve are shown.
    property var icons: []
    readonly property alias loop: loop
    // 0 closed, 1 open: opens on a spring, closes with a short ease-in.
    property real openness: 0

    MiniLauncherLoop {
        id: loop
        running: stage.visible && stage.Window.window !== null && stage.Window.visibility !== Window.Hidden
        onOpenChanged: {
            if (open) {
                closing.stop()
                opening.jumpTo(stage.openness)
                opening.animateTo(1)
            } else {
                opening.jumpTo(stage.openness)
                closing.from = stage.openness
                closing.restart()
            }
        }
    }
    SpringAnimator {
        id: opening
        response: 0.55
        dampingFraction: 0.85
        onValueChanged: {
            if (loop.open)
                stage.openness = value
        }
    }
    NumberAnimation {
        id: closing
        target: stage
        property: "openness"
        to: 0
        duration: 250
        easing.type: Easing.InQuad
    }

    LinearGradient {
        anchors.fill: parent
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        opacity: 0.35 + 0.55 * stage.openness
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.2, 0.24, 0.5, 1) }
            GradientStop { position: 0.5; color: Qt.rgba(0.5, 0.3, 0.45, 1) }
            GradientStop { position: 1; color: Qt.rgba(0.12, 0.1, 0.24, 1) }
        }
    }

    Grid {
        objectName: "miniGrid"
        anchors.centerIn: parent
        columns: loop.columnCount
        columnSpacing: 22
        rowSpacing: 22

        Repeater {
            model: stage.icons.slice(0, loop.iconLimit)
            delegate: Item {
                id: cell
                required property int index
                required property string modelData
                readonly property point gathered: loop.offset(index, false)
                width: 64
                height: 58
                Image {
                    anchors.centerIn: parent
                    width: 58
                    height: 58
                    source: cell.modelData
                    sourceSize: Qt.size(116, 116)
                    asynchronous: true
                    smooth: true
                    opacity: stage.openness
                    scale: 1.2 - 0.2 * stage.openness
                    transform: Translate {
                        x: cell.gathered.x * (1 - stage.openness)
                        y: cell.gathered.y * (1 - stage.openness)
                    }
                }
            }
        }
    }

    PinchGlyph {
        objectName: "stageGlyph"
        anchors.centerIn: parent
        width: 110
        height: 110
        opacity: 1 - stage.openness
        scale: 1 - 0.4 * stage.openness
    }
}
