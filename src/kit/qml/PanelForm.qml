import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// A tab's content: sections of rows stacked in a scrolling column, over the
// card's own background.
ScrollView {
    id: form

    default property alias sections: column.data
    property real margin: 20

    anchors.fill: parent
    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        id: column
        x: form.margin
        width: form.availableWidth - 2 * form.margin
        spacing: 18

        Item {
            implicitHeight: form.margin - column.spacing
        }
    }
}
