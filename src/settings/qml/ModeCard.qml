import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// A selectable card with a small drawing of the launcher in one presentation
// style: the full-screen grid, or the grid on a window plate.
AbstractButton {
    id: card

    property string title
    property bool isWindow: false
    property bool selected: false

    implicitWidth: 84
    implicitHeight: drawing.height + 6 + caption.implicitHeight + 4

    Item {
        id: drawing
        x: 2
        y: 2
        width: 80
        height: 50

        DiagonalGradient {
            anchors.fill: parent
            radius: 7
            colors: [Qt.rgba(0.2, 0.3, 0.7, 1), Qt.rgba(0.08, 0.1, 0.3, 1)]
        }

        Rectangle {
            objectName: "windowPlate"
            visible: card.isWindow
            anchors.centerIn: parent
            width: grid.width + 20
            height: grid.height + 20
            radius: 4
            color: Qt.rgba(0, 0, 0, 0.45)
        }

        Column {
            id: grid
            anchors.centerIn: parent
            spacing: 4
            Repeater {
                model: 3
                Row {
                    spacing: 4
                    Repeater {
                        model: 5
                        Rectangle {
                            width: 6
                            height: 6
                            radius: 1.5
                            color: Qt.rgba(1, 1, 1, 0.85)
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "selectionRing"
            anchors.fill: parent
            anchors.margins: -2
            radius: 8
            color: "transparent"
            border.color: card.selected ? KitStyle.accent : Qt.rgba(1, 1, 1, 0.15)
            border.width: card.selected ? 2 : 0.5
        }
    }

    Text {
        id: caption
        anchors.horizontalCenter: drawing.horizontalCenter
        anchors.top: drawing.bottom
        anchors.topMargin: 8
        text: qsTr(card.title)
        textFormat: Text.PlainText
        color: KitStyle.primaryText
        font.pixelSize: KitStyle.captionSize
    }
}
