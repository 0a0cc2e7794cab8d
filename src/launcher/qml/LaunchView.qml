import QtQuick
import Zelo.Launcher

// The launcher screen: the root item of the launcher window.
Item {
    id: root

    required property LaunchContext context
    readonly property LaunchModel model: context.model

    opacity: context.controller.contentOpacity
    Behavior on opacity {
        NumberAnimation { duration: root.context.controller.fadeMilliseconds }
    }

    Rectangle {
        anchors.fill: parent
        color: "#1C1C24"
    }

    Keys.onEscapePressed: context.controller.hide(true)
    focus: true
}
