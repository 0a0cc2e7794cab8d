import QtQuick

// One menu row's text: a checkmark column, the title and the key equivalent.
Item {
    id: root

    property string text
    property string shortcutText
    property bool marked: false
    property font font

    implicitWidth: check.width + title.implicitWidth + (keys.text.length > 0 ? keys.implicitWidth + 28 : 0)
    implicitHeight: title.implicitHeight

    Text {
        id: check
        width: 18
        anchors.verticalCenter: parent.verticalCenter
        text: root.marked ? "✓" : ""
        font: root.font
        color: title.color
    }
    Text {
        id: title
        anchors.left: check.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.enabled ? "#1d1d1f" : "#8e8e93"
    }
    Text {
        id: keys
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.shortcutText
        textFormat: Text.PlainText
        font: root.font
        color: "#8e8e93"
    }
}
