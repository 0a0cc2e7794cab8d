import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// "Granted" in green once a permission is given, else a button that asks.
Item {
    id: status

    property bool isGranted: false
    property string actionTitle

    signal action()

    implicitWidth: isGranted ? granted.implicitWidth : button.implicitWidth
    implicitHeight: isGranted ? granted.implicitHeight : button.implicitHeight

    Row {
        id: granted
        objectName: "granted"
        visible: status.isGranted
        spacing: 4
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            name: "checkmark.circle.fill"
            color: KitStyle.green
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Granted")
            color: KitStyle.green
            font.pixelSize: KitStyle.calloutSize
            font.weight: Font.Medium
        }
    }

    Button {
        id: button
        objectName: "permissionButton"
        visible: !status.isGranted
        text: qsTr(status.actionTitle)
        font.pixelSize: KitStyle.calloutSize - 1
        padding: 4
        leftPadding: 10
        rightPadding: 10
        onClicked: status.action()
    }
}
