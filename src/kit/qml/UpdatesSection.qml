import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zelo.Kit

// The "Updates" section of the settings: the automatic-update switches and a
// check button in a release build, a note in a development build.
PanelSection {
    id: section

    property ZeloUpdater updater: ZeloUpdater

    header: qsTr("Updates")

    PanelSwitchRow {
        objectName: "checksAutomatically"
        visible: section.updater.isAvailable
        title: "Check for updates automatically"
        isOn: section.updater.checksAutomatically
        onToggled: on => section.updater.checksAutomatically = on
    }
    PanelSwitchRow {
        objectName: "installsAutomatically"
        visible: section.updater.isAvailable
        title: "Download and install updates automatically"
        isOn: section.updater.installsAutomatically
        switchEnabled: section.updater.checksAutomatically
        onToggled: on => section.updater.installsAutomatically = on
    }
    PanelRow {
        objectName: "checkForUpdates"
        visible: section.updater.isAvailable
        title: "Check for Updates"
        detail: section.updater.lastCheckedText
        Button {
            objectName: "checkNow"
            text: qsTr("Check Now")
            enabled: section.updater.canCheck
            font.pixelSize: KitStyle.calloutSize - 1
            padding: 4
            leftPadding: 10
            rightPadding: 10
            onClicked: section.updater.checkForUpdates()
        }
    }
    PanelRow {
        objectName: "developmentBuild"
        visible: !section.updater.isAvailable
        title: "Updates come with the release version"
        detail: "This is a development build, so it doesn't check for updates."
    }
}
