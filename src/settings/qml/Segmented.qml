import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// A segmented choice of a setting's cases ({ value, title }).
Row {
    id: segmented

    property var cases: []
    property var current

    signal chosen(var value)

    spacing: 1

    Repeater {
        model: segmented.cases
        delegate: AbstractButton {
            id: segment
            required property var modelData
            required property int index
            objectName: "segment_" + modelData.value
            readonly property bool isCurrent: segmented.current === modelData.value
            implicitWidth: label.implicitWidth + 20
            implicitHeight: 24
            background: Rectangle {
                radius: 6
                color: segment.isCurrent ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(1, 1, 1, 0.07)
            }
            contentItem: Text {
                id: label
                text: segment.modelData.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: KitStyle.primaryText
                font.pixelSize: KitStyle.calloutSize
            }
            onClicked: segmented.chosen(modelData.value)
        }
    }
}
