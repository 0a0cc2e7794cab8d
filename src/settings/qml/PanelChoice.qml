import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// A pop-up choice of a setting's cases ({ value, title }), showing the case
// whose value is current and reporting the chosen one through chosen.
ComboBox {
    id: choice

    property var cases: []
    property var current

    signal chosen(var value)

    model: cases
    textRole: "title"
    valueRole: "value"
    currentIndex: {
        for (let i = 0; i < cases.length; ++i) {
            if (cases[i].value === current)
                return i
        }
        return -1
    }
    font.pixelSize: KitStyle.calloutSize
    implicitContentWidthPolicy: ComboBox.WidestText
    implicitWidth: Math.max(100, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 26
    onActivated: index => chosen(cases[index].value)

    delegate: ItemDelegate {
        id: row
        required property int index
        width: ListView.view.width
        implicitHeight: 24
        padding: 0
        leftPadding: 10
        rightPadding: 10
        highlighted: choice.highlightedIndex === index
        hoverEnabled: choice.hoverEnabled
        contentItem: Text {
            text: choice.textAt(row.index)
            textFormat: Text.PlainText
            color: KitStyle.primaryText
            font.pixelSize: choice.font.pixelSize
            font.weight: choice.currentIndex === row.index ? Font.DemiBold : Font.Normal
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: PopupHighlight {
            highlighted: row.highlighted
        }
    }
}
