import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zelo.Kit
import Zelo.Settings

// How the launcher looks and how its grid is laid out; every change shows
// live in the launcher behind the panel.
PanelForm {
    id: tab

    required property var context
    readonly property var settings: context.settings

    SettingsFace {
        id: face
        settings: tab.settings
    }

    PanelSection {
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 10
            spacing: 10
            Text {
                text: qsTr("Display Mode")
                color: KitStyle.primaryText
                font.pixelSize: KitStyle.bodySize
            }
            // Stretched to the full width, so the pair stands centred.
            Item {
                Layout.fillWidth: true
                implicitHeight: cards.implicitHeight
                Row {
                    id: cards
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 14
                    ModeCard {
                        objectName: "fullScreenCard"
                        title: "Full Screen"
                        isWindow: false
                        selected: face.style === "fullScreen"
                        onClicked: face.chooseStyle("fullScreen")
                    }
                    ModeCard {
                        objectName: "windowCard"
                        title: "Window"
                        isWindow: true
                        selected: face.style === "window"
                        onClicked: face.chooseStyle("window")
                    }
                }
            }
        }
        PanelSwitchRow {
            objectName: "coverDock"
            title: "Cover the Dock"
            detail: "Turn off to keep the Dock visible while Zelo Launch is open."
            isOn: tab.settings.coverDock
            onToggled: on => tab.settings.coverDock = on
        }
    }

    PanelSection {
        header: qsTr("Layout")
        PanelRow {
            objectName: "sortRow"
            title: "Sort By"
            detail: face.sortDetail
            PanelChoice {
                objectName: "sortChoice"
                cases: face.sortModeCases
                current: face.sortMode
                onChosen: value => face.sortMode = value
            }
            AbstractButton {
                objectName: "sortDirection"
                visible: face.showsDirectionButton
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                ToolTip.visible: hovered
                ToolTip.text: tab.settings.sortAscending ? qsTr("Ascending") : qsTr("Descending")
                contentItem: Glyph {
                    name: tab.settings.sortAscending ? "arrow.up" : "arrow.down"
                    color: KitStyle.primaryText
                }
                background: Rectangle {
                    radius: 5
                    color: Qt.rgba(1, 1, 1, 0.1)
                }
                onClicked: face.flipSortDirection()
            }
        }
        PanelRow {
            title: "Navigation"
            Segmented {
                objectName: "navigation"
                cases: face.scrollCases
                current: face.scroll
                onChosen: value => face.scroll = value
            }
        }
        PanelSwitchRow {
            objectName: "displayGrid"
            visible: face.showsDisplayGridRow
            title: "Separate grid for this display"
            detail: face.displayGridDetail
            isOn: tab.settings.hasDisplayGrid
            onToggled: on => tab.settings.hasDisplayGrid = on
        }
        PanelRow {
            title: "Icon Grid"
            detail: "Columns × rows. Auto fits your screen."
            PanelStepper {
                objectName: "columnsStepper"
                value: tab.settings.gridColumns
                lower: 0
                upper: face.columnsUpper
                onStepped: value => tab.settings.gridColumns = value
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "×"
                color: KitStyle.secondaryText
                font.pixelSize: KitStyle.bodySize
            }
            PanelStepper {
                objectName: "rowsStepper"
                value: tab.settings.gridRows
                lower: 0
                upper: face.rowsUpper
                onStepped: value => tab.settings.gridRows = value
            }
        }
        PanelRow {
            title: "Icon Size"
            Slider {
                id: iconSizeSlider
                objectName: "iconSizeSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                from: 64
                to: 160
                value: tab.settings.gridIconSize
                onMoved: {
                    face.setIconSizeFromSlider(value)
                    value = Qt.binding(() => tab.settings.gridIconSize)
                }
            }
            Text {
                objectName: "iconSizeText"
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                horizontalAlignment: Text.AlignRight
                text: face.iconSizeText
                color: KitStyle.secondaryText
                font.pixelSize: KitStyle.bodySize
                font.family: "monospace"
            }
        }
        PanelRow {
            title: "Fill Empty Spaces"
            detail: "Rearrange by the rule you choose."
            RearrangeMenu {
                actions: tab.context.actions
                items: [qsTr("Default (Utilities, Other, Games)"), qsTr("By Name (removes folders)"),
                        qsTr("By Category (makes folders)")]
            }
        }
        PanelSwitchRow {
            objectName: "hideNames"
            title: "Hide Names"
            isOn: face.hideNames
            onToggled: on => face.hideNames = on
        }
        PanelSwitchRow {
            objectName: "showRunning"
            title: "Show Dots Under Open Apps"
            isOn: tab.settings.showRunning
            onToggled: on => tab.settings.showRunning = on
        }
        PanelSwitchRow {
            objectName: "mostUsedFolder"
            title: "Most Used Folder"
            detail: "Keeps the apps you use most in one folder, first on the first page."
            isOn: tab.settings.mostUsedFolder
            onToggled: on => tab.settings.mostUsedFolder = on
        }
    }

    PanelSection {
        header: qsTr("Background")
        PanelRow {
            title: "Type"
            PanelChoice {
                objectName: "backgroundChoice"
                cases: face.backgroundCases
                current: face.background
                onChosen: value => face.background = value
            }
        }
        PanelRow {
            objectName: "blurRow"
            visible: face.backgroundRow === "blur"
            title: "Blur"
            Slider {
                anchors.verticalCenter: parent.verticalCenter
                width: 150
                from: 8
                to: 70
                value: tab.settings.blur
                onMoved: {
                    tab.settings.blur = value
                    value = Qt.binding(() => tab.settings.blur)
                }
            }
        }
        PanelRow {
            objectName: "colorRow"
            visible: face.backgroundRow === "color"
            title: "Color"
            ColorWell {
                objectName: "backgroundWell"
                title: "Color"
                color: face.backgroundColorValue
                onPicked: color => face.pickBackgroundColor(color)
            }
        }
        PanelRow {
            objectName: "gradientRow"
            visible: face.backgroundRow === "gradient"
            title: "Gradient"
            Row {
                spacing: 8
                Repeater {
                    model: face.gradientCases
                    delegate: AbstractButton {
                        id: swatch
                        required property var modelData
                        objectName: "gradient_" + modelData.value
                        readonly property bool isCurrent: face.gradient === modelData.value
                        width: 22
                        height: 22
                        ToolTip.visible: hovered
                        ToolTip.text: modelData.title
                        contentItem: Item {
                            DiagonalGradient {
                                anchors.fill: parent
                                radius: 11
                                colors: swatch.modelData.colors
                            }
                            Rectangle {
                                objectName: "gradientRing"
                                anchors.fill: parent
                                radius: 11
                                color: "transparent"
                                border.color: Qt.rgba(1, 1, 1, swatch.isCurrent ? 0.9 : 0.15)
                                border.width: swatch.isCurrent ? 2 : 0.5
                            }
                        }
                        onClicked: face.gradient = modelData.value
                    }
                }
            }
        }
        PanelRow {
            title: "Dim"
            Slider {
                objectName: "dimSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: 150
                from: 0
                to: 0.6
                value: tab.settings.backgroundDim
                onMoved: {
                    tab.settings.backgroundDim = value
                    value = Qt.binding(() => tab.settings.backgroundDim)
                }
            }
        }
    }

    PanelSection {
        header: qsTr("Icons")
        PanelRow {
            title: "Style"
            detail: "Dark and tinted icons sit quietly on any backdrop."
            Segmented {
                objectName: "iconStyle"
                cases: face.iconStyleCases
                current: face.iconStyle
                onChosen: value => face.iconStyle = value
            }
        }
        PanelRow {
            objectName: "tintRow"
            visible: face.showsTintRow
            title: "Tint"
            ColorWell {
                objectName: "tintWell"
                title: "Tint"
                color: face.iconTintValue
                onPicked: color => face.pickIconTint(color)
            }
        }
    }
}
