import QtQuick
import Zelo.Launcher

// A short message at the bottom of the launcher on a glass capsule; it
// rises from the bottom edge and fades in, and leaves the same way.
Item {
    id: toast

    // Empty while no message shows.
    property string text: ""
    // Where the capsule's bottom edge rests.
    property real bottomY: 0
    // The last message, kept while the capsule leaves.
    property string shownText: ""

    readonly property bool shown: text !== ""
    onTextChanged: if (text !== "") shownText = text

    width: label.implicitWidth + 32
    height: label.implicitHeight + 18
    y: shown ? bottomY - height : (parent ? parent.height : bottomY)
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on y { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
    Behavior on opacity { NumberAnimation { duration: 250 } }

    Glass {
        anchors.fill: parent
        radius: height / 2
    }

    Text {
        id: label
        objectName: "toastText"
        anchors.centerIn: parent
        text: toast.shownText
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.Medium
        color: "white"
    }
}
