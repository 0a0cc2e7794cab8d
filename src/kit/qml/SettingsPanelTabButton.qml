import QtQuick
import Zelo.Kit

// One tab of the settings card: its symbol over its title, in the accent
// colour on a faint backing while selected. The whole rectangle is clickable.
Item {
    id: tab

    property var tabId
    property string title
    property string symbol
    property bool selected: false

    signal clicked()

    objectName: "tab_" + tabId
    height: PanelRules.tabButtonHeight

    readonly property color tint: selected ? KitStyle.accent : Qt.rgba(1, 1, 1, 0.75)

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, tab.selected ? 0.08 : 0)
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 4

        Glyph {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 20
            height: 20
            name: tab.symbol
            color: tab.tint
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tab.title
            textFormat: Text.PlainText
            color: tab.tint
            font.pixelSize: 11
            font.weight: Font.Medium
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: tab.clicked()
    }
}
