import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Zelo.Kit

// The settings card: a row of tab buttons with the close button in its top
// left corner, a divider, and the selected tab's content below. The card holds
// no state: tabs is a list of { id, title, symbol }, selection names the tab
// drawn as selected, and clicks are reported through select and close.
Control {
    id: panel

    property var tabs: []
    property var selection
    default property alias content: contentArea.data

    signal select(var id)
    signal close()

    readonly property real tabWidth: PanelRules.tabWidthFor(width, tabs.length)

    padding: 0
    font.pixelSize: KitStyle.bodySize
    palette.window: Qt.rgba(0.11, 0.11, 0.11, 1)
    palette.base: Qt.rgba(0.17, 0.17, 0.18, 1)
    palette.highlight: KitStyle.accent
    palette.highlightedText: "white"
    palette.light: Qt.rgba(0.9, 0.9, 0.9, 1)
    palette.midlight: Qt.rgba(0.32, 0.32, 0.34, 1)
    palette.mid: Qt.rgba(0.45, 0.45, 0.47, 1)
    palette.dark: KitStyle.accent
    palette.shadow: "black"
    // Text and button faces by group, so that a control that cannot be used
    // now looks it: dim text on a faint face.
    palette.active.windowText: KitStyle.primaryText
    palette.inactive.windowText: KitStyle.primaryText
    palette.disabled.windowText: KitStyle.disabledText
    palette.active.text: KitStyle.primaryText
    palette.inactive.text: KitStyle.primaryText
    palette.disabled.text: KitStyle.disabledText
    palette.active.buttonText: KitStyle.primaryText
    palette.inactive.buttonText: KitStyle.primaryText
    palette.disabled.buttonText: KitStyle.disabledText
    palette.active.button: Qt.rgba(0.3, 0.3, 0.32, 1)
    palette.inactive.button: Qt.rgba(0.3, 0.3, 0.32, 1)
    palette.disabled.button: Qt.rgba(0.3, 0.3, 0.32, 0.45)

    Shortcut {
        sequences: [StandardKey.Cancel]
        onActivated: panel.close()
    }

    background: Item {
        DropShadow {
            anchors.fill: card
            source: card
            horizontalOffset: 0
            verticalOffset: 12
            radius: 30
            samples: 61
            color: Qt.rgba(0, 0, 0, 0.35)
            transparentBorder: true
        }
        Rectangle {
            id: card
            anchors.fill: parent
            radius: 26
            color: Qt.rgba(0.11, 0.11, 0.11, 0.94)
        }
        PanelGlass {
            anchors.fill: parent
            radius: 26
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        Item {
            id: header
            Layout.fillWidth: true
            implicitHeight: 30 + PanelRules.tabButtonHeight + 10

            Row {
                objectName: "tabRow"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 30
                spacing: 4
                Repeater {
                    model: panel.tabs
                    delegate: SettingsPanelTabButton {
                        required property var modelData
                        tabId: modelData.id
                        title: modelData.title
                        symbol: modelData.symbol
                        selected: modelData.id === panel.selection
                        width: panel.tabWidth
                        onClicked: panel.select(modelData.id)
                    }
                }
            }

            PanelCloseButton {
                objectName: "closeButton"
                x: 14
                y: 14
                onClicked: panel.close()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: KitStyle.separator
            opacity: 0.4
        }

        Item {
            id: contentArea
            objectName: "panelContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
    }
}
