import QtQuick
import Zelo.Kit
import Zelo.Launcher

// One slot of the grid or of the folder panel: an entry's icon with its name
// under it, and every state of it the launcher shows: hover, press, keyboard
// selection, multi-selection, drag, drop target, running, and the jiggle and
// delete badge of edit mode. Clicks open, Command-clicks select, a long press
// starts edit mode, a secondary click asks for the context menu.
Item {
    id: cell

    required property LaunchScreen screen
    property string entryID
    // "app", "folder" or "shortcut".
    property string kind: "app"
    property string name
    property string bundleID
    property url iconSource
    property var folderApps: []
    // The place in the whole shown list; -1 in the folder panel.
    property int index: -1
    // The folder panel's folder for its cells; empty in the grid.
    property string folderID: ""
    property real icon: 128
    property bool showNames: true
    property string look: ""

    readonly property alias state: cellState
    readonly property bool isHovering: pointer.containsMouse
    property bool wiggle: false

    // A secondary click, at a point of the cell.
    signal menuRequested(real x, real y)

    width: icon + 56
    height: icon + (showNames ? 34 : 12)
    opacity: cellState.isDragged ? 0 : 1

    EntryCellState {
        id: cellState
        screen: cell.screen
        entryID: cell.entryID
        kind: cell.kind
        bundleID: cell.bundleID
        index: cell.index
        folderID: cell.folderID
    }

    // The whole frame, name included, takes the clicks.
    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        pressAndHoldInterval: 450
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                cell.menuRequested(mouse.x, mouse.y)
            else
                cellState.tap((mouse.modifiers & Qt.ControlModifier) !== 0)
        }
        onPressAndHold: (mouse) => {
            if (mouse.button === Qt.LeftButton) {
                mouse.accepted = true
                cellState.longPress()
            }
        }
    }

    // Keyboard highlight, a little larger than the cell.
    Rectangle {
        objectName: "keyboardHighlight"
        anchors.fill: parent
        anchors.margins: -6
        radius: 20
        color: "white"
        opacity: cellState.isKeyboardSelected ? 0.18 : 0
    }

    Column {
        anchors.centerIn: parent
        spacing: 7

        Item {
            id: iconStack
            objectName: "iconStack"
            width: cell.icon
            height: cell.icon
            scale: cellState.isPressed ? 0.9 : cell.isHovering && !cellState.isAnyDragInProgress ? 1.04 : 1

            Behavior on scale {
                NumberAnimation { duration: 150; easing.type: Easing.OutBack }
            }

            SequentialAnimation on rotation {
                id: jiggle
                running: cellState.jiggles && !cellState.isDragged
                loops: Animation.Infinite
                NumberAnimation { from: -1.6; to: 1.6; duration: 130; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1.6; to: -1.6; duration: 130; easing.type: Easing.InOutQuad }
                onRunningChanged: if (!running) iconStack.rotation = 0
            }

            // The ring under an icon that a dragged app would join.
            KeptLoader {
                anchors.fill: parent
                wanted: cellState.isMergeTarget
                sourceComponent: Item {
                    id: merge
                    property bool shown: false

                    Rectangle {
                        anchors.centerIn: parent
                        width: 0.84 * cell.icon
                        height: width
                        radius: 0.24 * cell.icon
                        color: Qt.rgba(1, 1, 1, 0.22)
                        scale: merge.shown ? 1.2 : 0.6
                        opacity: merge.shown ? 1 : 0
                        Behavior on scale { NumberAnimation { duration: 280; easing.type: Easing.OutCubic } }
                        Behavior on opacity { NumberAnimation { duration: 280; easing.type: Easing.OutCubic } }
                    }
                }
            }

            EntryIcon {
                anchors.centerIn: parent
                kind: cell.kind
                iconSource: cell.iconSource
                folderApps: cell.folderApps
                size: cell.icon
                look: cell.look
                scale: cellState.isMergeTarget ? 0.86 : 1
                Behavior on scale { NumberAnimation { duration: 280; easing.type: Easing.OutCubic } }
            }

            // A multi-selection's ring and check mark, made for the cells
            // that are ever selected.
            KeptLoader {
                anchors.fill: parent
                wanted: cellState.isMultiSelected
                sourceComponent: Item {
                    id: selection
                    property bool shown: false

                    Rectangle {
                        objectName: "selectionRing"
                        anchors.fill: parent
                        anchors.margins: -4
                        visible: selection.shown
                        radius: 0.24 * cell.icon
                        color: "transparent"
                        border.width: 3
                        border.color: cell.accent
                    }

                    Rectangle {
                        objectName: "selectionCheck"
                        x: parent.width - width + 8
                        y: -8
                        width: 20
                        height: 20
                        radius: 10
                        color: cell.accent
                        scale: selection.shown ? 1 : 0.00001
                        opacity: selection.shown ? 1 : 0
                        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
                        Behavior on opacity { NumberAnimation { duration: 150 } }

                        Glyph {
                            anchors.centerIn: parent
                            width: 11
                            height: 11
                            name: "checkmark"
                            weight: Font.Bold
                            color: "white"
                        }
                    }
                }
            }

            // Edit mode's delete badge, made for the cells that are ever
            // removable in it.
            KeptLoader {
                anchors.fill: parent
                wanted: cellState.isRemovable
                sourceComponent: Item {
                    id: removal
                    property bool shown: false

                    Rectangle {
                        objectName: "deleteBadge"
                        x: 0.06 * cell.icon
                        y: 0.06 * cell.icon
                        width: 22
                        height: 22
                        radius: 11
                        color: Qt.rgba(1, 1, 1, 0.92)
                        scale: removal.shown ? 1 : 0.00001
                        opacity: removal.shown ? 1 : 0
                        visible: opacity > 0
                        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
                        Behavior on opacity { NumberAnimation { duration: 150 } }

                        Glyph {
                            anchors.centerIn: parent
                            width: 10
                            height: 10
                            name: "xmark"
                            weight: Font.Bold
                            color: Qt.rgba(0, 0, 0, 0.8)
                        }

                        MouseArea {
                            anchors.fill: parent
                            enabled: removal.shown
                            onClicked: cellState.removeTapped()
                        }
                    }
                }
            }
        }

        Item {
            objectName: "label"
            visible: cell.showNames
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(title.implicitWidth, cell.icon + 50)
            height: title.implicitHeight

            // The shadow a point below is the raised style's copy of the
            // same laid-out text: one layout per name, not two.
            Text {
                id: title
                objectName: "title"
                width: parent.width
                text: cell.name
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                font.weight: Font.Medium
                color: "white"
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.35)
            }
        }
    }

    Rectangle {
        objectName: "runningDot"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - height + (cell.showNames ? 7 : 2)
        width: 5
        height: 5
        radius: 2.5
        color: Qt.rgba(1, 1, 1, 0.9)
        opacity: cellState.isRunning ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
    }

    readonly property color accent: "#0A84FF"
}
