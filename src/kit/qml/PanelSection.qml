import QtQuick
import QtQuick.Layouts
import Zelo.Kit

// A group of rows under a small header, on a faint rounded backing with a
// hairline between the rows.
ColumnLayout {
    id: section

    property string header
    default property alias rows: group.data

    objectName: "panelSection"
    Layout.fillWidth: true
    spacing: 6

    Text {
        visible: section.header.length > 0
        Layout.leftMargin: 10
        text: section.header
        textFormat: Text.PlainText
        color: KitStyle.secondaryText
        font.pixelSize: KitStyle.headlineSize
        font.weight: Font.DemiBold
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: group.implicitHeight
        radius: 8
        color: KitStyle.groupFill
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.06)

        ColumnLayout {
            id: group
            width: parent.width
            spacing: 0
        }

        // Hairlines between visible rows, midway in the gap above each row
        // (its top margin), not across its text.
        Repeater {
            model: group.children.length
            delegate: Rectangle {
                required property int index
                readonly property Item row: group.children[index]
                visible: shown(row) && followsAShownRow
                readonly property bool followsAShownRow: {
                    for (let i = 0; i < index; ++i) {
                        if (shown(group.children[i]))
                            return true
                    }
                    return false
                }
                // A repeater among the rows stands visible with no height.
                function shown(item) {
                    return item !== null && item !== undefined && item.visible && item.height > 0
                }
                x: 10
                y: row ? Math.round(row.y - row.Layout.topMargin) : 0
                width: parent.width - 20
                height: 0.5
                color: KitStyle.separator
            }
        }
    }
}
