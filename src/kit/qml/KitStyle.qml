pragma Singleton
import QtQuick

// Colours and type sizes the kit's views share, in the dark scheme the
// settings panel is always drawn in.
QtObject {
    readonly property color accent: Qt.rgba(0.04, 0.52, 1.0, 1)
    readonly property color primaryText: "white"
    readonly property color secondaryText: Qt.rgba(1, 1, 1, 0.55)
    readonly property color disabledText: Qt.rgba(1, 1, 1, 0.3)
    readonly property color separator: Qt.rgba(1, 1, 1, 0.16)
    readonly property color groupFill: Qt.rgba(1, 1, 1, 0.05)
    readonly property color green: Qt.rgba(0.2, 0.78, 0.35, 1)

    readonly property int bodySize: 13
    readonly property int calloutSize: 12
    readonly property int captionSize: 10
    readonly property int headlineSize: 11
}
