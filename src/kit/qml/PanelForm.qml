import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts

// A tab's content: sections of rows stacked in a scrolling column, over the
// card's own background, with a margin all round that scrolls with them, so
// the last group ends clear of the card's bottom edge.
ScrollView {
    id: form

    default property alias sections: column.data
    property real margin: 20

    objectName: "panelForm"
    anchors.fill: parent
    contentWidth: availableWidth
    contentHeight: column.implicitHeight + 2 * margin
    clip: true

    ColumnLayout {
        id: column
        x: form.margin
        y: form.margin
        width: form.availableWidth - 2 * form.margin
        spacing: 18
    }
}
