import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// A setup row: a tinted symbol tile, the title and a small switch. isOn is
// shown as given; a flip is reported through toggled, and the caller's
// binding brings the new value back.
Item {
    id: row

    property string symbol
    property color tint: "white"
    property string title
    property bool isOn: false

    signal toggled(bool isOn)

    implicitWidth: 300
    implicitHeight: 50

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(1, 1, 1, 0.055)
        border.width: 0.8
        border.color: Qt.rgba(1, 1, 1, 0.08)
    }

    Rectangle {
        id: tile
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        radius: 8
        gradient: Gradient {
            GradientStop { position: 0; color: row.tint }
            GradientStop { position: 1; color: Qt.darker(row.tint, 1.35) }
        }
        Glyph {
            anchors.centerIn: parent
            width: 15
            height: 15
            name: row.symbol
            color: "white"
            weight: Font.DemiBold
        }
    }

    Text {
        anchors.left: tile.right
        anchors.leftMargin: 12
        anchors.right: toggle.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: qsTr(row.title)
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.9)
        font.pixelSize: 13
        font.weight: Font.Medium
    }

    Switch {
        id: toggle
        objectName: "toggleSwitch"
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        checked: row.isOn
        padding: 0
        scale: 0.7
        // On the dark backdrop: the accent track when on, a faint one when
        // off, and a white knob.
        palette.dark: KitStyle.accent
        palette.midlight: Qt.rgba(1, 1, 1, 0.2)
        palette.window: "white"
        palette.light: Qt.rgba(0.85, 0.85, 0.85, 1)
        palette.mid: Qt.rgba(0, 0, 0, 0.25)
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => row.isOn)
            row.toggled(wanted)
        }
    }
}
