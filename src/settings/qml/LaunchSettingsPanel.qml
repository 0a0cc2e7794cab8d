import QtQuick
import Zelo.Kit
import Zelo.Settings

// The settings panel inside the launcher: a clear backdrop over the whole
// launcher that closes the panel on a click, and the card with the five tabs.
// It exists while the launcher model's settingsTab is set and shows that tab.
Item {
    id: panel

    // The launcher's context: controller, model, actions (with the store), settings.
    required property var context
    // The application's layout sync, for the Advanced tab's last-sync line.
    property var sync: null
    readonly property string tab: context.model.settingsTab

    function close() {
        if (context.model.settingsTab !== "")
            context.model.settingsTab = ""
    }

    SettingsFace {
        id: face
    }

    MouseArea {
        objectName: "settingsBackdrop"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: panel.close()
    }

    // Clicks on the card never reach the backdrop.
    MouseArea {
        anchors.fill: card
        acceptedButtons: Qt.AllButtons
    }

    SettingsPanel {
        id: card
        objectName: "settingsCard"
        anchors.centerIn: parent
        width: 470
        height: 700
        tabs: face.tabs
        selection: panel.tab
        onSelect: id => {
            if (panel.context.model.settingsTab !== id)
                panel.context.model.settingsTab = id
        }
        onClose: panel.close()

        Loader {
            id: tabLoader
            objectName: "tabLoader"
            anchors.fill: parent

            // Each tab is made at its final size, so no text is first wrapped
            // at no width; a tab shown again starts afresh.
            function load() {
                const files = {
                    general: "GeneralTab.qml", interface: "InterfaceTab.qml", apps: "AppsTab.qml",
                    advanced: "AdvancedTab.qml", about: "AboutTab.qml"
                }
                const file = files[panel.tab]
                if (!file) {
                    source = ""
                    return
                }
                const properties = { context: panel.context, width: width, height: height }
                if (panel.tab === "advanced")
                    properties.sync = panel.sync
                setSource(file, properties)
            }

            Component.onCompleted: load()
            Connections {
                target: panel
                function onTabChanged() { tabLoader.load() }
            }
        }
    }
}
