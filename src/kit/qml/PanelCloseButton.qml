import QtQuick
import QtQuick.Controls.Basic

// The card's red close dot, with its tooltip.
Item {
    id: button

    signal clicked()

    width: 12
    height: 12

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(1.0, 0.37, 0.34, 1)
        border.width: 0.5
        border.color: Qt.rgba(0, 0, 0, 0.15)
    }

    MouseArea {
        id: hover
        anchors.fill: parent
        anchors.margins: -14
        hoverEnabled: true
        onClicked: button.clicked()
    }

    ToolTip.visible: hover.containsMouse
    ToolTip.delay: 600
    ToolTip.text: qsTr("Close Settings")
}
