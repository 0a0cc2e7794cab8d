import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit
import Zelo.Settings

// The launcher's behaviour, the layout sync and the layout tools, with one
// message line that reports the last import or export.
PanelForm {
    id: tab

    required property var context
    property var sync: null
    readonly property var settings: context.settings
    readonly property alias model: tools
    readonly property color warning: "orange"

    SettingsFace {
        id: face
        settings: tab.settings
    }

    AdvancedTabModel {
        id: tools
        objectName: "advancedTabModel"
        store: tab.context.actions.store
        settings: tab.settings
        sync: tab.sync
        controller: tab.context.controller
    }

    PanelSection {
        header: qsTr("Behavior")
        PanelRow {
            title: "Show Zelo Launch on"
            PanelChoice {
                objectName: "displayTarget"
                cases: face.displayTargetCases
                current: face.displayTarget
                onChosen: value => face.displayTarget = value
            }
        }
        PanelRow {
            title: "Return to first page"
            detail: "Open on the first page, or where you left off."
            PanelChoice {
                objectName: "pageReset"
                cases: face.pageResetCases
                current: face.pageReset
                onChosen: value => face.pageReset = value
            }
        }
        PanelSwitchRow {
            objectName: "optionToUninstall"
            title: "Hold Option to uninstall"
            detail: face.uninstallDetail
            detailColor: face.hasShortcutConflict ? tab.warning : KitStyle.secondaryText
            isOn: tab.settings.optionToUninstall
            onToggled: on => tab.settings.optionToUninstall = on
        }
    }

    PanelSection {
        header: qsTr("Sync")
        PanelSwitchRow {
            objectName: "syncLayout"
            visible: tools.cloudDriveAvailable
            title: "Sync layout with iCloud"
            detail: "Folders, order, names and hidden apps follow you to your other Macs. Turning it on uses the layout already in iCloud, if there is one."
            isOn: tab.settings.syncLayout
            onToggled: on => tab.settings.syncLayout = on
        }
        Text {
            objectName: "lastSynced"
            visible: tools.cloudDriveAvailable && text.length > 0
            leftPadding: 10
            bottomPadding: 7
            text: tools.lastSyncText
            textFormat: Text.PlainText
            color: KitStyle.secondaryText
            font.pixelSize: KitStyle.captionSize
        }
        PanelRow {
            objectName: "noCloudDrive"
            visible: !tools.cloudDriveAvailable
            title: "Sync layout with iCloud"
            detail: "Turn on iCloud Drive in System Settings to sync your layout."
            detailColor: tab.warning
        }
    }

    PanelSection {
        header: qsTr("Layout")
        PanelRow {
            objectName: "importLaunchpadRow"
            title: "Import System Launchpad"
            detail: tools.message.length > 0 ? tools.message : "Restore pages and folders from the classic Launchpad."
            SmallButton {
                objectName: "restore"
                text: qsTr("Restore")
                enabled: !tools.isBusy
                onClicked: tools.importLaunchpad()
            }
        }
        PanelRow {
            title: "Layout Backup"
            detail: "Export your layout to back it up or move it to another Mac."
            SmallButton {
                objectName: "importBackup"
                text: qsTr("Import")
                enabled: !tools.isBusy
                onClicked: tools.importBackup()
            }
            SmallButton {
                objectName: "exportBackup"
                text: qsTr("Export")
                enabled: !tools.isBusy
                onClicked: tools.exportBackup()
            }
        }
        PanelRow {
            title: "Rearrange Layout"
            detail: "Reorganize using the rule you choose."
            RearrangeMenu {
                actions: tab.context.actions
                items: [qsTr("Default"), qsTr("By Name"), qsTr("By Category")]
            }
        }
    }
}
