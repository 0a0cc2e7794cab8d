import QtQuick
import Zelo.Kit

// Shows its content delay seconds after it appears: the content fades in and
// rises 14 points into place.
Item {
    id: reveal

    property alias delay: state.delay
    readonly property bool shown: state.shown
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    RevealState {
        id: state
    }
    Component.onCompleted: state.running = true

    Item {
        id: holder
        width: reveal.width
        height: reveal.height
        opacity: state.shown ? 1 : 0
        y: state.shown ? 0 : 14
        Behavior on opacity { NumberAnimation { duration: 900; easing.type: Easing.OutCubic } }
        Behavior on y { NumberAnimation { duration: 900; easing.type: Easing.OutCubic } }
    }
}
