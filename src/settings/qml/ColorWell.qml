import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Zelo.Kit

// A colour well: shows a colour and offers the colour picker, without
// opacity; every pick is reported through picked.
AbstractButton {
    id: well

    property color color: "black"
    property string title

    signal picked(color color)

    implicitWidth: 44
    implicitHeight: 22

    contentItem: Rectangle {
        radius: 5
        color: Qt.rgba(1, 1, 1, 0.12)
        Rectangle {
            objectName: "wellColor"
            anchors.fill: parent
            anchors.margins: 3
            radius: 3
            color: well.color
        }
    }

    onClicked: {
        dialog.selectedColor = well.color
        dialog.open()
    }

    ColorDialog {
        id: dialog
        title: qsTr(well.title)
        onAccepted: well.picked(selectedColor)
    }
}
