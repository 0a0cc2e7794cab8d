import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit

// One corner of the hot-corner picker: a glowing dot when chosen, a faint
// one otherwise that brightens under the pointer.
Item {
    id: dot

    property bool isOn: false
    readonly property bool isHovering: area.containsMouse

    signal action()

    width: 30
    height: 30

    Rectangle {
        id: glow
        anchors.centerIn: parent
        width: 30
        height: 30
        radius: 15
        visible: false
        color: BrandColors.spectrum[0]
    }
    FastBlur {
        anchors.fill: glow
        source: glow
        radius: 12
        transparentBorder: true
        opacity: 0.35
        visible: dot.isOn
    }
    Rectangle {
        objectName: "cornerDotCore"
        anchors.centerIn: parent
        width: dot.isOn ? 14 : 10
        height: width
        radius: width / 2
        color: dot.isOn ? BrandColors.spectrum[0] : Qt.rgba(1, 1, 1, dot.isHovering ? 0.5 : 0.22)
        Behavior on width { NumberAnimation { duration: 350; easing.type: Easing.OutBack } }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: dot.action()
    }
}
