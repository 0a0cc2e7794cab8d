import QtQuick
import QtQuick.Layouts
import Zelo.Kit

// A settings row: title and an optional detail line on the left, the
// caller's controls on the right. The controls take their natural size first;
// the text wraps in what is left, and a long detail makes the row taller.
RowLayout {
    id: row

    property string title
    property string detail
    property color detailColor: KitStyle.secondaryText
    default property alias control: controls.data

    Layout.fillWidth: true
    Layout.leftMargin: 10
    Layout.rightMargin: 10
    Layout.topMargin: 7
    Layout.bottomMargin: 7
    spacing: 12

    // A positioner, not a layout: each text keeps the height of its current
    // wrap. (A layout kept the height of an earlier, narrower wrap when the
    // control beside it took its width late.)
    Column {
        Layout.fillWidth: true
        // The texts take their widths from the column, so the column cannot
        // take its natural width from them.
        Layout.preferredWidth: Math.max(title.implicitWidth, detail.visible ? detail.implicitWidth : 0)
        Layout.alignment: Qt.AlignVCenter
        // Wrapped text would otherwise claim, as its minimum, its height at
        // no width, and stand taller than the row.
        Layout.minimumHeight: implicitHeight
        spacing: 2

        Text {
            id: title
            objectName: "rowTitle"
            width: parent.width
            text: qsTr(row.title)
            textFormat: Text.PlainText
            color: KitStyle.primaryText
            font.pixelSize: KitStyle.bodySize
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            id: detail
            objectName: "rowDetail"
            visible: row.detail.length > 0
            width: parent.width
            text: qsTr(row.detail)
            textFormat: Text.PlainText
            color: row.detailColor
            font.pixelSize: KitStyle.captionSize + 1
            wrapMode: Text.Wrap
        }
    }

    Row {
        id: controls
        Layout.alignment: Qt.AlignVCenter
        spacing: 6
    }
}
