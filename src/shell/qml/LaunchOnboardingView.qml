import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit
import Zelo.Shell

// The launcher's first-run window: six pages in the onboarding scaffold,
// from the welcome to the invitation to try the launcher.
Item {
    id: view

    required property LaunchOnboardingFlow flow

    width: 880
    height: 600

    Binding {
        target: view.flow
        property: "active"
        value: view.visible && view.Window.window !== null && view.Window.visibility !== Window.Hidden
    }

    OnboardingScaffold {
        id: scaffold
        objectName: "scaffold"
        anchors.fill: parent
        step: view.flow.step
        count: view.flow.count
        accent: view.flow.accent
        showsFooter: view.flow.showsFooter
        primaryTitle: view.flow.primaryTitle
        hasBack: true
        hasSkip: view.flow.hasSkip
        page: [welcomePage, openPage, organizePage, setupPage, permissionsPage, readyPage][view.flow.step]
        onPrimary: view.flow.primary()
        onBack: view.flow.back()
        onSkip: view.flow.skip()
    }

    Component {
        id: welcomePage
        OnboardingWelcome {
            objectName: "welcomePage"
            variant: ZeloMark.Launch
            title: "Welcome to Zelo Launch"
            message: "Launchpad, reimagined for macOS. Every app, one gesture away."
            focus: true
            onStart: view.flow.start()
        }
    }

    Component {
        id: openPage
        OnboardingFeature {
            objectName: "openPage"
            anchors.centerIn: parent
            eyebrow: "Open"
            title: "Every app, one gesture away"
            message: "Pinch with four fingers, press F4, or push the pointer into a corner. Zelo Launch appears instantly over a frosted desktop, and Esc sends it away."
            tint: BrandColors.spectrum[0]
            MiniLauncherStage {
                objectName: "miniLauncherStage"
                anchors.fill: parent
                icons: view.flow.sampleIcons
            }
        }
    }

    Component {
        id: organizePage
        OnboardingFeature {
            objectName: "organizePage"
            anchors.centerIn: parent
            eyebrow: "Organize"
            title: "Arrange it like your iPhone"
            message: "Press and hold to make the icons jiggle. Drag to reorder, drop an app onto another to make a folder, and remove apps with everything they left behind."
            tint: BrandColors.spectrum[4]
            FolderStage {
                objectName: "folderStage"
                anchors.fill: parent
                columns: 3
                pitch: 96
                icons: view.flow.sampleIcons.slice(2)
            }
        }
    }

    Component {
        id: setupPage
        Item {
            objectName: "setupPage"
            Column {
                anchors.centerIn: parent
                spacing: 26

                OnboardingHeadline {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 520
                    eyebrow: "Make it yours"
                    title: "Open it your way"
                    message: "Pick any combination. You can change these later in Settings."
                    tint: BrandColors.spectrum[0]
                    alignment: Qt.AlignHCenter
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 18

                    OnboardingReveal {
                        delay: 0.3
                        width: corners.implicitWidth
                        height: corners.implicitHeight
                        HotCornerPicker {
                            id: corners
                            choice: view.flow.hotCorner
                        }
                    }
                    OnboardingReveal {
                        delay: 0.4
                        width: 300
                        height: toggles.implicitHeight
                        Column {
                            id: toggles
                            width: 300
                            spacing: 10
                            OnboardingToggle {
                                objectName: "launchpadKeyToggle"
                                width: 300
                                symbol: "keyboard"
                                tint: BrandColors.spectrum[1]
                                title: "F4 or Spotlight key"
                                isOn: view.flow.settings.launchpadKey
                                onToggled: on => view.flow.settings.launchpadKey = on
                            }
                            OnboardingToggle {
                                objectName: "pinchToggle"
                                width: 300
                                symbol: "hand.pinch"
                                tint: BrandColors.spectrum[3]
                                title: "Pinch with four fingers"
                                isOn: view.flow.settings.pinchGesture
                                onToggled: on => view.flow.settings.pinchGesture = on
                            }
                            OnboardingToggle {
                                objectName: "loginToggle"
                                width: 300
                                symbol: "power"
                                tint: BrandColors.spectrum[5]
                                title: "Open at login"
                                isOn: view.flow.settings.launchAtLogin
                                onToggled: on => view.flow.settings.launchAtLogin = on
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: permissionsPage
        Item {
            objectName: "permissionsPage"
            Column {
                anchors.centerIn: parent
                spacing: 26

                OnboardingHeadline {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 560
                    eyebrow: "Permissions"
                    title: "One quick permission"
                    message: "Zelo Launch never reads what you type. It only watches for the F4 and Spotlight keys, so it can answer before macOS does."
                    tint: BrandColors.spectrum[5]
                    alignment: Qt.AlignHCenter
                }
                OnboardingReveal {
                    anchors.horizontalCenter: parent.horizontalCenter
                    delay: 0.35
                    width: 560
                    height: cards.implicitHeight
                    Column {
                        id: cards
                        width: 560
                        spacing: 12
                        PermissionCard {
                            objectName: "accessibilityCard"
                            width: 560
                            symbol: "accessibility"
                            tint: BrandColors.spectrum[1]
                            title: "Accessibility"
                            detail: "Lets the F4 and Spotlight keys open Zelo Launch."
                            isGranted: view.flow.accessibility
                            isOptional: false
                            actionTitle: "Allow"
                            onAction: view.flow.requestAccessibility()
                        }
                        PermissionCard {
                            objectName: "trackpadCard"
                            width: 560
                            symbol: "hand.pinch.fill"
                            tint: BrandColors.spectrum[3]
                            title: "Trackpad gesture"
                            detail: "Turn off the system “Apps” pinch so only Zelo Launch opens."
                            isGranted: view.flow.pinchCardGranted
                            isOptional: true
                            actionTitle: "Open Trackpad"
                            onAction: view.flow.openTrackpadSettings()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: readyPage
        Item {
            objectName: "readyPage"
            Column {
                anchors.centerIn: parent
                spacing: 28

                OnboardingReveal {
                    anchors.horizontalCenter: parent.horizontalCenter
                    delay: 0
                    width: 96
                    height: 96
                    Item {
                        width: 96
                        height: 96
                        DropShadow {
                            anchors.fill: mark
                            source: mark
                            radius: 40
                            samples: 81
                            color: Qt.rgba(BrandColors.spectrum[2].r, BrandColors.spectrum[2].g, BrandColors.spectrum[2].b, 0.6)
                            transparentBorder: true
                        }
                        ZeloMark {
                            id: mark
                            anchors.fill: parent
                            size: 96
                            variant: ZeloMark.Launch
                            palette: ZeloMark.Spectrum
                        }
                    }
                }
                OnboardingHeadline {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 520
                    title: "You're all set"
                    message: "Try it now. Press F4, or pinch with four fingers."
                    tint: "white"
                    alignment: Qt.AlignHCenter
                }
                OnboardingReveal {
                    anchors.horizontalCenter: parent.horizontalCenter
                    delay: 0.4
                    width: tryRow.implicitWidth
                    height: tryRow.implicitHeight
                    Row {
                        id: tryRow
                        spacing: 14
                        KeyCap {
                            anchors.verticalCenter: parent.verticalCenter
                            label: "F4"
                            keyWidth: 64
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("or")
                            color: Qt.rgba(1, 1, 1, 0.4)
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                        PinchGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 64
                            height: 64
                        }
                    }
                }
                OnboardingReveal {
                    anchors.horizontalCenter: parent.horizontalCenter
                    delay: 0.55
                    width: openButton.implicitWidth
                    height: openButton.implicitHeight
                    OnboardingPrimaryButton {
                        id: openButton
                        objectName: "openLauncherButton"
                        title: "Open Zelo Launch"
                        onAction: view.flow.openLauncher()
                    }
                }
            }
        }
    }
}
