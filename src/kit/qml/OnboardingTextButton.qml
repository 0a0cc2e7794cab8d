import QtQuick

// A text button of the onboarding: light grey, brighter while pressed.
Item {
    id: button

    property string title

    signal clicked()

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        text: qsTr(button.title)
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, area.pressed ? 0.9 : 0.55)
        font.pixelSize: 13
        font.weight: Font.Medium
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
