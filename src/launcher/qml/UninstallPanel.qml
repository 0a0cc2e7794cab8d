import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelo.Launcher

// The sheet that moves apps and their leftover files to the Trash: the
// plan's files in their categories, each with a tick, the size of what is
// ticked, and Move to Trash. While files are moved it cannot be closed.
Item {
    id: root

    required property UninstallSheet sheet
    // How the header finds an app's icon by its key.
    property string appIconSource: "image://appicon/"

    anchors.fill: parent

    Keys.onEscapePressed: root.sheet.close()
    Keys.onReturnPressed: root.sheet.confirm()
    Keys.onEnterPressed: root.sheet.confirm()
    Component.onCompleted: forceActiveFocus()

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: root.sheet.close()
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: panel
        objectName: "uninstallPanel"
        anchors.centerIn: parent
        width: 620
        height: layout.implicitHeight
        radius: 20
        color: "transparent"

        // Nearly opaque, so what lies behind never shows through the text.
        Glass {
            anchors.fill: parent
            radius: 20
            fill: Qt.rgba(0.12, 0.12, 0.12, 0.96)
        }
        clip: true

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        ColumnLayout {
            id: layout
            width: parent.width
            spacing: 0

            // Header
            RowLayout {
                Layout.margins: 18
                spacing: 12

                Row {
                    spacing: -12
                    Repeater {
                        model: root.sheet.iconKeys
                        delegate: Image {
                            required property string modelData
                            width: 44
                            height: 44
                            sourceSize: Qt.size(88, 88)
                            asynchronous: true
                            source: root.appIconSource + encodeURIComponent(modelData)
                        }
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Text {
                        objectName: "uninstallTitle"
                        text: root.sheet.title
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "uninstallSize"
                        text: root.sheet.sizeText
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.55)
                        font.pixelSize: 12
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    visible: root.sheet.showsSystemWarning
                    text: qsTr("System apps can't be removed")
                    color: "#ff9f0a"
                    font.pixelSize: 11
                }
            }

            Rectangle { Layout.fillWidth: true; height: 1; color: Qt.rgba(1, 1, 1, 0.4 * 0.25) }

            // Content
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: root.sheet.isPlanning
                                        ? 120 : Math.min(list.contentHeight + 12, 360)

                BusyIndicator {
                    anchors.centerIn: parent
                    visible: root.sheet.isPlanning
                    running: visible
                    width: 32
                    height: 32
                }

                ListView {
                    id: list
                    objectName: "uninstallList"
                    anchors.fill: parent
                    anchors.topMargin: 6
                    anchors.bottomMargin: 6
                    visible: !root.sheet.isPlanning
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                    model: root.sheet.categories
                    delegate: Column {
                        id: category
                        required property var modelData
                        width: ListView.view.width

                        RowLayout {
                            width: parent.width
                            height: 34
                            spacing: 8
                            SheetCheckBox {
                                Layout.leftMargin: 18
                                checked: category.modelData.chosen
                                onToggled: root.sheet.setCategoryChosen(category.modelData.title, checked)
                            }
                            Text {
                                text: category.modelData.shownTitle
                                textFormat: Text.PlainText
                                color: Qt.rgba(1, 1, 1, 0.85)
                                font.pixelSize: 13
                                font.weight: Font.Medium
                            }
                            Item { Layout.fillWidth: true }
                            Item {
                                Layout.rightMargin: 18
                                width: 24
                                height: 24
                                Text {
                                    anchors.centerIn: parent
                                    text: "⌄"
                                    color: Qt.rgba(1, 1, 1, 0.55)
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    rotation: category.modelData.collapsed ? -90 : 0
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.sheet.toggleCollapsed(category.modelData.title)
                                }
                            }
                        }

                        Repeater {
                            model: category.modelData.collapsed ? [] : category.modelData.files
                            delegate: RowLayout {
                                id: file
                                required property var modelData
                                width: category.width
                                height: 40
                                spacing: 10
                                SheetCheckBox {
                                    Layout.leftMargin: 36
                                    checked: file.modelData.chosen
                                    onToggled: root.sheet.setFileChosen(file.modelData.url, checked)
                                }
                                Image {
                                    Layout.preferredWidth: 22
                                    Layout.preferredHeight: 22
                                    sourceSize: Qt.size(44, 44)
                                    source: "image://fileicon/" + encodeURIComponent(file.modelData.path)
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Text {
                                        Layout.fillWidth: true
                                        text: file.modelData.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: "white"
                                        font.pixelSize: 13
                                        font.weight: Font.Medium
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: file.modelData.shownPath
                                        textFormat: Text.PlainText
                                        elide: Text.ElideMiddle
                                        color: Qt.rgba(1, 1, 1, 0.55)
                                        font.pixelSize: 11
                                    }
                                }
                                Text {
                                    Layout.leftMargin: 8
                                    text: file.modelData.sizeText
                                    textFormat: Text.PlainText
                                    color: Qt.rgba(1, 1, 1, 0.55)
                                    font.pixelSize: 11
                                }
                                Rectangle {
                                    Layout.rightMargin: 18
                                    width: 22
                                    height: 22
                                    radius: 11
                                    color: Qt.rgba(1, 1, 1, 0.08)
                                    ToolTip.visible: revealArea.containsMouse
                                    ToolTip.text: qsTr("Show in Finder")
                                    MagnifierGlyph {
                                        anchors.centerIn: parent
                                        width: 10
                                        height: 10
                                    }
                                    MouseArea {
                                        id: revealArea
                                        anchors.fill: parent
                                        hoverEnabled: true
                                        onClicked: root.sheet.reveal(file.modelData.url)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle { Layout.fillWidth: true; height: 1; color: Qt.rgba(1, 1, 1, 0.4 * 0.25) }

            // Footer
            RowLayout {
                Layout.margins: 14
                spacing: 10
                SheetCheckBox {
                    objectName: "allCheckBox"
                    text: qsTr("All")
                    checked: root.sheet.allChosen
                    enabled: root.sheet.isChoosing
                    onToggled: root.sheet.allChosen = checked
                }
                Item { Layout.fillWidth: true }
                CardButton {
                    objectName: "cancelButton"
                    text: qsTr("Cancel")
                    onClicked: root.sheet.close()
                }
                CardButton {
                    objectName: "confirmButton"
                    text: root.sheet.confirmTitle
                    enabled: root.sheet.canConfirm
                    prominent: true
                    onClicked: root.sheet.confirm()
                }
            }
        }
    }
}
