import QtQuick

// One menu row's text: a checkmark column, the title and the key equivalent,
// in the colours of a dark menu.
Item {
    id: root

    property string text
    property string shortcutText
    property bool marked: false
    property bool highlighted: false
    property bool header: false
    property font font

    readonly property color textColor: !root.enabled && !root.header ? Qt.rgba(1, 1, 1, 0.3)
                                       : root.header ? Qt.rgba(1, 1, 1, 0.5)
                                       : "white"

    implicitWidth: check.width + title.implicitWidth + (keys.text.length > 0 ? keys.implicitWidth + 28 : 0)
    implicitHeight: title.implicitHeight

    Text {
        id: check
        width: 18
        anchors.verticalCenter: parent.verticalCenter
        text: root.marked ? "✓" : ""
        font: root.font
        color: root.textColor
    }
    Text {
        id: title
        anchors.left: check.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.textColor
    }
    Text {
        id: keys
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.shortcutText
        textFormat: Text.PlainText
        font: root.font
        color: root.highlighted ? "white" : Qt.rgba(1, 1, 1, 0.5)
    }
}
