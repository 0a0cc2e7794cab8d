import QtQuick
import Zelo.Kit

// One arrow of a stepper, faded while it offers no step.
Item {
    id: arrow

    property string symbol

    signal clicked()

    width: 16
    height: 10
    opacity: enabled ? 1 : 0.35

    Glyph {
        anchors.centerIn: parent
        width: 8
        height: 8
        name: arrow.symbol
        color: KitStyle.primaryText
        weight: Font.Bold
    }

    MouseArea {
        anchors.fill: parent
        onClicked: arrow.clicked()
    }
}
