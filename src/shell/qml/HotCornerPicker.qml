import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit
import Zelo.Shell

// A miniature screen with a dot in each corner: a click chooses that corner
// as the hot corner, a second click on it switches the corner off.
Column {
    id: picker

    required property HotCornerChoice choice

    spacing: 10

    Item {
        id: screen
        width: 210
        height: 140

        Rectangle {
            id: shape
            anchors.fill: parent
            radius: 12
            visible: false
        }
        LinearGradient {
            anchors.fill: parent
            source: shape
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0.16, 0.2, 0.42, 1) }
                GradientStop { position: 1; color: Qt.rgba(0.05, 0.06, 0.16, 1) }
            }
        }
        // Menu bar and Dock, clipped to the screen's rounded shape.
        Item {
            anchors.fill: parent
            layer.enabled: true
            layer.effect: OpacityMask { maskSource: shape }
            Rectangle {
                width: parent.width
                height: 8
                color: Qt.rgba(1, 1, 1, 0.12)
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                width: 90
                height: 10
                radius: 5
                color: Qt.rgba(1, 1, 1, 0.14)
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 0.8
            border.color: Qt.rgba(1, 1, 1, 0.15)
        }

        Repeater {
            // The HotCorner raw order: 1 top left, 2 top right, 3 bottom left, 4 bottom right.
            model: [1, 2, 3, 4]
            delegate: CornerDot {
                required property int modelData
                objectName: "cornerDot" + modelData
                x: modelData === 1 || modelData === 3 ? 8 : screen.width - width - 8
                y: modelData <= 2 ? 8 : screen.height - height - 8
                isOn: picker.choice.corner === modelData
                onAction: picker.choice.click(modelData)
            }
        }
    }

    Text {
        id: caption
        objectName: "hotCornerCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        text: picker.choice.caption
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.55)
        font.pixelSize: 12
        onTextChanged: captionFade.restart()
        NumberAnimation { id: captionFade; target: caption; property: "opacity"; from: 0; to: 1; duration: 250 }
    }
}
