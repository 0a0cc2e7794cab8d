import QtQuick
import Zelo.Kit

// One permission of the onboarding: a tinted symbol tile, the title with an
// optional "Optional" tag, the detail, and on the right either the request
// button or a green "Allowed".
Item {
    id: card

    property string symbol
    property color tint: "white"
    property string title
    property string detail
    property bool isGranted: false
    property bool isOptional: false
    property string actionTitle

    signal action()

    implicitHeight: Math.max(38, texts.implicitHeight) + 22

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(1, 1, 1, 0.055)
        border.width: 0.8
        border.color: card.isGranted ? Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.35) : Qt.rgba(1, 1, 1, 0.08)
        Behavior on border.color { ColorAnimation { duration: 450 } }
    }

    Rectangle {
        id: tile
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        radius: 10
        gradient: Gradient {
            GradientStop { position: 0; color: card.tint }
            GradientStop { position: 1; color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.7) }
        }
        Glyph {
            anchors.centerIn: parent
            width: 18
            height: 18
            name: card.symbol
            color: "white"
            weight: Font.DemiBold
        }
    }

    Column {
        id: texts
        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.right: status.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Row {
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(card.title)
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "optionalTag"
                visible: card.isOptional
                anchors.verticalCenter: parent.verticalCenter
                width: optionalText.implicitWidth + 12
                height: optionalText.implicitHeight + 4
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.08)
                Text {
                    id: optionalText
                    anchors.centerIn: parent
                    text: qsTr("Optional")
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr(card.detail)
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.55)
            font.pixelSize: 12
        }
    }

    Item {
        id: status
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(96, allowed.implicitWidth, request.width)
        height: 30

        Row {
            id: allowed
            objectName: "allowed"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            opacity: card.isGranted ? 1 : 0
            scale: card.isGranted ? 1 : 0.6
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 450; easing.type: Easing.OutBack } }
            Behavior on scale { NumberAnimation { duration: 450; easing.type: Easing.OutBack } }
            Glyph {
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                height: 15
                name: "checkmark.circle.fill"
                color: Qt.rgba(0.3, 0.85, 0.45, 1)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Allowed")
                color: Qt.rgba(0.3, 0.85, 0.45, 1)
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }

        Item {
            id: request
            objectName: "requestButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: requestText.implicitWidth + 28
            height: 30
            opacity: card.isGranted ? 0 : 1
            scale: (card.isGranted ? 0.8 : 1) * (requestArea.pressed ? 0.96 : 1)
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 450; easing.type: Easing.OutBack } }
            Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.OutBack } }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(1, 1, 1, requestArea.containsMouse ? 0.2 : 0.12)
                border.width: 0.5
                border.color: Qt.rgba(1, 1, 1, 0.12)
            }
            Text {
                id: requestText
                anchors.centerIn: parent
                text: qsTr(card.actionTitle)
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            MouseArea {
                id: requestArea
                anchors.fill: parent
                hoverEnabled: true
                enabled: !card.isGranted
                onClicked: card.action()
            }
        }
    }
}
