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
            objectName: "tabLoader"
            anchors.fill: parent
            sourceComponent: {
                switch (panel.tab) {
                case "general": return generalTab
                case "interface": return interfaceTab
                case "apps": return appsTab
                case "advanced": return advancedTab
                case "about": return aboutTab
                }
                return null
            }
        }
    }

    Component {
        id: generalTab
        GeneralTab { context: panel.context }
    }
    Component {
        id: interfaceTab
        InterfaceTab { context: panel.context }
    }
    Component {
        id: appsTab
        AppsTab { context: panel.context }
    }
    Component {
        id: advancedTab
        AdvancedTab { context: panel.context; sync: panel.sync }
    }
    Component {
        id: aboutTab
        AboutTab { context: panel.context }
    }
}
