import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// The About tab: the mark in the chosen app-icon palette, the name, the
// version and the update check.
Item {
    id: tab

    required property var context

    PanelAbout {
        name: "Zelo Launch"
        tagline: qsTr("Launchpad, reimagined for macOS 26 and later.\nPart of the Zelo family.")
        mark.paletteName: tab.context.settings.appIcon

        Button {
            objectName: "checkForUpdates"
            text: qsTr("Check for Updates…")
            enabled: ZeloUpdater.isAvailable
            onClicked: {
                // The update window must not open behind the launcher.
                tab.context.controller.hide(false)
                ZeloUpdater.checkForUpdates()
            }
        }
    }
}
