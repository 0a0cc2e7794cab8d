import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// One row of a launcher menu: a checkmark column, the title and the key
// equivalent, highlighted under the pointer or the keyboard. Every row is
// the same height, whatever font the title finds.
MenuItem {
    id: row

    property string command
    property string argument
    property string shortcutText
    property bool marked: false
    // A section's title: small, bold and never chosen.
    property bool header: false

    readonly property int rowHeight: 22

    implicitHeight: rowHeight
    topPadding: 0
    bottomPadding: 0
    leftPadding: 6
    rightPadding: 6
    font.pixelSize: header ? 11 : 13
    font.bold: header

    contentItem: ItemsMenuLabel {
        text: row.text
        marked: row.marked
        shortcutText: row.shortcutText
        font: row.font
        enabled: row.enabled
        highlighted: row.highlighted && !row.header
        header: row.header
    }

    arrow: Glyph {
        x: row.width - width - row.rightPadding
        y: (row.height - height) / 2
        width: 9
        height: 9
        visible: row.subMenu !== null
        name: "chevron.right"
        weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.7)
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: row.rowHeight
        radius: 4
        color: row.highlighted && row.enabled && !row.header ? "#0a64d6" : "transparent"
    }
}
