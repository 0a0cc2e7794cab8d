import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit
import Zelo.Launcher
import Zelo.Shell

// Arranging in miniature: the icons jiggle, one is lifted onto its
// neighbour, the two become a folder, and the grid jiggles again, in a loop.
Item {
    id: stage

    // Icon image URLs, at most nine.
    property var icons: []
    property int columns: 3
    property real pitch: 96
    readonly property alias loop: loop
    // Rocks between -1 and 1 once the wiggle has started.
    property real rocker: -1
    // 0 at the previous phase, 1 at the current one; a spring may overshoot.
    property real blend: 1

    function mix(from, to) {
        return from + (to - from) * blend
    }

    FolderStageLoop {
        id: loop
        running: stage.visible && stage.Window.window !== null && stage.Window.visibility !== Window.Hidden
        onPhaseChanged: {
            if (transitionEases) {
                blendSpring.jumpTo(1)
                blendEase.duration = transitionSeconds * 1000
                blendEase.restart()
            } else {
                blendEase.stop()
                blendSpring.response = transitionResponse
                blendSpring.dampingFraction = transitionDamping
                blendSpring.jumpTo(0)
                blendSpring.animateTo(1)
            }
        }
    }
    SpringAnimator {
        id: blendSpring
        tolerance: 0.001
        onValueChanged: {
            if (!loop.transitionEases)
                stage.blend = value
        }
    }
    NumberAnimation {
        id: blendEase
        target: stage
        property: "blend"
        from: 0
        to: 1
        easing.type: Easing.InOutQuad
    }
    SequentialAnimation {
        running: loop.wiggle && loop.running
        loops: Animation.Infinite
        NumberAnimation { target: stage; property: "rocker"; to: 1; duration: 140; easing.type: Easing.InOutQuad }
        NumberAnimation { target: stage; property: "rocker"; to: -1; duration: 140; easing.type: Easing.InOutQuad }
    }

    LinearGradient {
        anchors.fill: parent
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        opacity: 0.8
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.42, 0.2, 0.4, 1) }
            GradientStop { position: 1; color: Qt.rgba(0.14, 0.1, 0.3, 1) }
        }
    }

    Item {
        objectName: "folderGrid"
        anchors.centerIn: parent
        width: stage.columns * stage.pitch
        height: 3 * stage.pitch

        Repeater {
            id: repeater
            model: stage.icons.slice(0, loop.iconLimit)
            delegate: Item {
                id: cell
                required property int index
                required property string modelData
                readonly property bool isTarget: index === loop.targetIndex
                readonly property bool isDragged: index === loop.draggedIndex
                readonly property point from: loop.slotCentre(loop.slot(index, loop.previousPhase), stage.columns, stage.pitch)
                readonly property point to: loop.slotCentre(loop.slot(index, loop.phase), stage.columns, stage.pitch)

                function tilt(phase) {
                    return loop.rocks(index, phase) ? loop.jiggleSign(index) * loop.angle * stage.rocker : 0
                }

                objectName: "folderIcon" + index
                z: isDragged ? 2 : (isTarget ? 1 : 0)
                width: 64
                height: 64
                x: stage.mix(from.x, to.x) - width / 2
                y: stage.mix(from.y, to.y) - height / 2
                rotation: stage.mix(tilt(loop.previousPhase), tilt(loop.phase))
                opacity: stage.mix(loop.iconOpacity(index, loop.previousPhase), loop.iconOpacity(index, loop.phase))

                // The folder plate behind the target.
                Rectangle {
                    visible: cell.isTarget
                    anchors.centerIn: parent
                    width: 64
                    height: 64
                    radius: 14
                    color: Qt.rgba(1, 1, 1, 0.25)
                    scale: stage.mix(loop.plateScale(loop.previousPhase), loop.plateScale(loop.phase))
                    opacity: stage.mix(loop.plateOpacity(loop.previousPhase), loop.plateOpacity(loop.phase))
                }
                Grid {
                    objectName: "miniFolder"
                    visible: cell.isTarget && opacity > 0
                    anchors.centerIn: parent
                    columns: 2
                    spacing: 6
                    opacity: stage.mix(loop.miniFolderOpacity(loop.previousPhase), loop.miniFolderOpacity(loop.phase))
                    scale: stage.mix(loop.miniFolderScale(loop.previousPhase), loop.miniFolderScale(loop.phase))
                    Repeater {
                        model: cell.isTarget ? loop.folderIcons(repeater.count) : []
                        delegate: Image {
                            required property int modelData
                            width: 22
                            height: 22
                            source: stage.icons[modelData]
                            sourceSize: Qt.size(44, 44)
                            asynchronous: true
                            smooth: true
                        }
                    }
                }

                DropShadow {
                    visible: cell.isDragged
                    anchors.fill: icon
                    source: icon
                    scale: icon.scale
                    verticalOffset: 6
                    radius: 10
                    samples: 21
                    color: "black"
                    opacity: stage.mix(loop.shadowOpacity(cell.index, loop.previousPhase),
                                       loop.shadowOpacity(cell.index, loop.phase))
                    transparentBorder: true
                }
                Image {
                    id: icon
                    anchors.centerIn: parent
                    width: 58
                    height: 58
                    source: cell.modelData
                    sourceSize: Qt.size(116, 116)
                    asynchronous: true
                    smooth: true
                    visible: !(cell.isTarget && loop.folded)
                    scale: stage.mix(loop.iconScale(cell.index, loop.previousPhase), loop.iconScale(cell.index, loop.phase))
                }
            }
        }
    }
}
