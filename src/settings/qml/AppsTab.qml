import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zelo.Kit
import Zelo.Settings

// Where the launcher looks for apps, what search lists besides them, and the
// hidden apps with a way back.
PanelForm {
    id: tab

    required property var context
    readonly property var settings: context.settings
    readonly property alias model: apps

    AppsTabModel {
        id: apps
        objectName: "appsTabModel"
        store: tab.context.actions.store
        controller: tab.context.controller
    }

    PanelSection {
        header: qsTr("App Sources")
        Repeater {
            model: apps.sources
            delegate: RowLayout {
                id: source
                required property var modelData
                objectName: "source_" + modelData.path
                Layout.fillWidth: true
                Layout.margins: 10
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                spacing: 10

                HoverHandler { id: hover }
                ToolTip.visible: hover.hovered
                ToolTip.text: modelData.path
                ToolTip.delay: 600

                Glyph {
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    name: "folder.fill"
                    color: Qt.rgba(0.04, 0.52, 1.0, 1)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Text {
                        objectName: "sourceName"
                        Layout.fillWidth: true
                        text: source.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        color: KitStyle.primaryText
                        font.pixelSize: KitStyle.bodySize
                    }
                    Text {
                        objectName: "sourceDetail"
                        text: source.modelData.detail
                        textFormat: Text.PlainText
                        color: KitStyle.secondaryText
                        font.pixelSize: KitStyle.captionSize
                    }
                }
                AbstractButton {
                    objectName: "removeSource"
                    visible: source.modelData.removable
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Remove")
                    contentItem: Glyph {
                        name: "minus.circle"
                        color: KitStyle.secondaryText
                    }
                    onClicked: apps.removeSource(source.modelData.path)
                }
            }
        }
        AbstractButton {
            objectName: "addFolder"
            Layout.margins: 10
            implicitWidth: addRow.implicitWidth
            implicitHeight: addRow.implicitHeight
            contentItem: Row {
                id: addRow
                spacing: 5
                Glyph {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    name: "plus"
                    color: KitStyle.accent
                }
                Text {
                    text: qsTr("Add Folder…")
                    color: KitStyle.accent
                    font.pixelSize: KitStyle.bodySize
                }
            }
            onClicked: apps.addFolder()
        }
    }

    PanelSection {
        header: qsTr("Search")
        PanelSwitchRow {
            objectName: "searchFiles"
            title: "Search files"
            detail: "Lists matching files and folders from your home folder."
            isOn: tab.settings.searchFiles
            onToggled: on => tab.settings.searchFiles = on
        }
        PanelSwitchRow {
            objectName: "webSearch"
            title: "Offer web search"
            detail: "Ends every search with Search the Web."
            isOn: tab.settings.webSearch
            onToggled: on => tab.settings.webSearch = on
        }
    }

    PanelSection {
        header: qsTr("Hidden Apps")
        PanelSwitchRow {
            objectName: "showHiddenInSearch"
            title: "Show hidden apps in search"
            isOn: tab.settings.showHiddenInSearch
            onToggled: on => tab.settings.showHiddenInSearch = on
        }
        Column {
            objectName: "noHiddenApps"
            visible: apps.hiddenApps.count === 0
            Layout.fillWidth: true
            topPadding: 24
            bottomPadding: 24
            spacing: 4
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("No Apps")
                color: KitStyle.primaryText
                font.pixelSize: KitStyle.bodySize
                font.weight: Font.DemiBold
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Right-click an app to hide it.")
                color: KitStyle.secondaryText
                font.pixelSize: KitStyle.captionSize
            }
        }
        Repeater {
            model: apps.hiddenApps
            delegate: RowLayout {
                id: hidden
                required property string key
                required property string name
                required property url icon
                objectName: "hidden_" + name
                Layout.fillWidth: true
                Layout.margins: 10
                Layout.topMargin: 5
                Layout.bottomMargin: 5
                spacing: 10
                Image {
                    Layout.preferredWidth: 22
                    Layout.preferredHeight: 22
                    sourceSize: Qt.size(44, 44)
                    asynchronous: true
                    source: hidden.icon
                }
                Text {
                    Layout.fillWidth: true
                    text: hidden.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: KitStyle.primaryText
                    font.pixelSize: KitStyle.bodySize
                }
                SmallButton {
                    objectName: "showHidden"
                    text: qsTr("Show")
                    onClicked: apps.unhide(hidden.key)
                }
            }
        }
    }
}
