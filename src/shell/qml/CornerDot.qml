import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit
import Zelo.Launcher

// One corner of the hot-corner picker: a glowing dot when chosen, a faint
// one otherwise that brightens under the pointer.
Item {
    id: dot

    property bool isOn: false
    readonly property bool isHovering: area.containsMouse

    signal action()

    width: 30
    height: 30

    // 0 off, 1 on; a choice springs into place.
    SpringAnimator {
        id: onness
        response: 0.35
        dampingFraction: 0.7
        tolerance: 0.001
        Component.onCompleted: jumpTo(dot.isOn ? 1 : 0)
    }
    onIsOnChanged: onness.animateTo(isOn ? 1 : 0)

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
        opacity: 0.35 * Math.max(0, Math.min(1, onness.value))
        visible: opacity > 0
    }
    Rectangle {
        objectName: "cornerDotCore"
        anchors.centerIn: parent
        width: 10 + 4 * onness.value
        height: width
        radius: width / 2
        color: dot.isOn ? BrandColors.spectrum[0] : Qt.rgba(1, 1, 1, dot.isHovering ? 0.5 : 0.22)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: dot.action()
    }
}
