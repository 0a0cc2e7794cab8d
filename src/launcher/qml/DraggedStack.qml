import QtQuick
import Zelo.Launcher

// The picture that follows the pointer during a drag: the dragged entry's
// icon with up to two of the carried apps fanned out behind it, and a badge
// counting everything carried. Its centre is the drag's location; it takes no
// clicks.
Item {
    id: stack

    // The dragged entry's id and the carried apps' keys, in selection order.
    property string entryID
    property var passengerKeys: []
    // Icon side, the grid's icon size.
    property real size: 128
    // Centre, in the parent's space ("launch").
    property point location
    // Shrinks while a merge target is marked.
    property bool merging: false
    // Makes one icon; its instances get entryID and size set.
    property Component iconDelegate: Image {
        property string entryID
        property real size
        width: size
        height: size
        sourceSize: Qt.size(size * 2, size * 2)
        // An app's icon by its path; a folder or shortcut needs a delegate of the screen's.
        source: entryID.startsWith("/") ? "image://appicon" + entryID : ""
        asynchronous: true
    }

    readonly property int carriedCount: passengerKeys.length + 1
    readonly property int fanCount: Math.min(passengerKeys.length, 2)

    width: size
    height: size
    x: location.x - width / 2
    y: location.y - height / 2
    enabled: false

    scale: scaleSpring.value
    SpringAnimator {
        id: scaleSpring
        response: 0.28
        dampingFraction: 1.0
        Component.onCompleted: jumpTo(stack.merging ? 0.94 : 1.08)
    }
    onMergingChanged: scaleSpring.animateTo(merging ? 0.94 : 1.08)

    // Drawn through its shadow as a layer that is itself shown, so that glass
    // inside it (a folder's tile) finds the backdrop under it and keeps its
    // rounded shape. The margin holds the fanned passengers and the shadow.
    Item {
        id: icons
        readonly property real margin: 0.25 * stack.size
        x: -margin
        y: -margin
        width: stack.size + 2 * margin
        height: width
        layer.enabled: true
        layer.effect: Qt.createComponent("StackShadow.qml")

        // Passenger 1 behind passenger 0, both behind the dragged icon.
        Repeater {
            model: stack.fanCount
            delegate: Loader {
                required property int index
                readonly property int k: stack.fanCount - 1 - index
                objectName: "passenger" + k
                z: index
                width: stack.size
                height: stack.size
                x: icons.margin + (k === 0 ? -0.08 : 0.08) * stack.size
                y: icons.margin - 0.04 * stack.size
                rotation: k === 0 ? -7 : 7
                opacity: 0.9
                sourceComponent: stack.iconDelegate
                onLoaded: {
                    item.entryID = Qt.binding(() => stack.passengerKeys[k] ?? "")
                    item.size = Qt.binding(() => stack.size)
                }
            }
        }
        Loader {
            objectName: "draggedIcon"
            z: 10
            x: icons.margin
            y: icons.margin
            width: stack.size
            height: stack.size
            sourceComponent: stack.iconDelegate
            onLoaded: {
                item.entryID = Qt.binding(() => stack.entryID)
                item.size = Qt.binding(() => stack.size)
            }
        }
    }

    Rectangle {
        id: badge
        objectName: "countBadge"
        readonly property bool shown: stack.passengerKeys.length > 0
        anchors.right: parent.right
        anchors.top: parent.top
        // On the top-trailing corner, 4 pt to the right and 2 pt down.
        anchors.rightMargin: -4
        anchors.topMargin: 2
        height: 26
        width: Math.max(26, countText.implicitWidth + 14)
        radius: height / 2
        color: "#0A84FF"
        visible: opacity > 0
        opacity: shown ? 1 : 0
        scale: badgeSpring.value
        Behavior on opacity { NumberAnimation { duration: 200 } }
        SpringAnimator {
            id: badgeSpring
            response: 0.3
            dampingFraction: 0.75
            Component.onCompleted: jumpTo(badge.shown ? 1 : 0.01)
        }
        onShownChanged: badgeSpring.animateTo(shown ? 1 : 0.01)

        Text {
            id: countText
            objectName: "countText"
            anchors.centerIn: parent
            text: stack.carriedCount
            color: "white"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            textFormat: Text.PlainText
        }
    }
}
