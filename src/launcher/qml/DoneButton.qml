import QtQuick
import Zelo.Launcher

// The button beside the search field that ends edit mode.
Item {
    id: button

    property bool shown: false
    signal clicked()

    width: label.implicitWidth + 32
    height: 32
    visible: opacity > 0
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.8
    Behavior on opacity { NumberAnimation { duration: 200 } }
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutBack } }

    ControlGlass {
        anchors.fill: parent
    }

    Text {
        id: label
        anchors.centerIn: parent
        text: qsTr("Done")
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: "white"
    }

    MouseArea {
        objectName: "doneButton"
        anchors.fill: parent
        enabled: button.shown
        onClicked: button.clicked()
    }
}
