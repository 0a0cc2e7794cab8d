import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit
import Zelo.Settings

// How the app starts, how the launcher is opened and where the app shows itself.
PanelForm {
    id: tab

    required property var context
    readonly property var settings: context.settings
    readonly property color warning: "orange"

    SettingsFace {
        id: face
        settings: tab.settings
    }

    PanelSection {
        header: qsTr("Startup")
        PanelSwitchRow {
            objectName: "launchAtLogin"
            title: "Launch at login"
            isOn: tab.settings.launchAtLogin
            onToggled: on => tab.settings.launchAtLogin = on
        }
    }

    UpdatesSection {}

    PanelSection {
        header: qsTr("Opening")
        PanelRow {
            title: "Shortcut"
            ShortcutRecorder {
                objectName: "shortcutRecorder"
                settings: tab.settings
            }
        }
        PanelSwitchRow {
            objectName: "launchpadKey"
            title: "System F4 key"
            detail: "Also the Spotlight key on MacBooks with a notch."
            isOn: tab.settings.launchpadKey
            onToggled: on => tab.settings.launchpadKey = on
        }
        PanelRow {
            objectName: "accessibilityWarning"
            visible: face.showsAccessibilityWarning
            title: "Accessibility access needed"
            detail: "Needed to catch the key before macOS does."
            detailColor: tab.warning
            SmallButton {
                text: qsTr("Grant…")
                onClicked: face.requestKeyPermission()
            }
        }
        PanelRow {
            title: "Trackpad"
            PanelChoice {
                objectName: "pinchChoice"
                cases: [{ value: false, title: qsTr("Off") }, { value: true, title: qsTr("Pinch with 4 or 5 fingers") }]
                current: tab.settings.pinchGesture
                onChosen: value => tab.settings.pinchGesture = value
            }
        }
        PanelRow {
            objectName: "pinchWarning"
            visible: face.showsPinchWarning
            title: "macOS uses this gesture too"
            detail: "Turn off “Launchpad” or “Apps” in Trackpad › More Gestures so only Zelo Launch opens."
            detailColor: tab.warning
            SmallButton {
                text: qsTr("Open…")
                onClicked: face.openTrackpadSettings()
            }
        }
        PanelRow {
            title: "Hot Corner"
            PanelChoice {
                objectName: "hotCornerChoice"
                cases: face.hotCornerCases
                current: face.hotCorner
                onChosen: value => face.hotCorner = value
            }
        }
    }

    PanelSection {
        header: qsTr("Appearance")
        PanelSwitchRow {
            objectName: "showInMenuBar"
            title: "Show in Menu Bar"
            isOn: tab.settings.showInMenuBar
            onToggled: on => tab.settings.showInMenuBar = on
        }
        PanelSwitchRow {
            objectName: "showInDock"
            title: "Show in Dock"
            detail: "Keep Zelo Launch in the Dock for quick access, like Launchpad."
            isOn: tab.settings.showInDock
            onToggled: on => tab.settings.showInDock = on
        }
        PanelRow {
            title: "App Icon"
            Row {
                spacing: 8
                Repeater {
                    model: face.paletteCases
                    delegate: AbstractButton {
                        id: swatch
                        required property var modelData
                        objectName: "palette_" + modelData.value
                        readonly property bool isChosen: tab.settings.appIcon === modelData.value
                        width: 40
                        height: 40
                        ToolTip.visible: hovered
                        ToolTip.text: modelData.title
                        contentItem: Item {
                            ZeloMark {
                                anchors.centerIn: parent
                                variant: ZeloMark.Launch
                                size: 34
                                paletteName: swatch.modelData.value
                            }
                            Rectangle {
                                objectName: "paletteRing"
                                anchors.centerIn: parent
                                width: 40
                                height: 40
                                radius: 9
                                color: "transparent"
                                border.color: KitStyle.accent
                                border.width: swatch.isChosen ? 2 : 0
                            }
                        }
                        onClicked: tab.settings.appIcon = modelData.value
                    }
                }
            }
        }
    }
}
