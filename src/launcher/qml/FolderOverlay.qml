import QtQuick
import QtQuick.Controls
import Zelo.Launcher

// The open folder: its title, editable in place, over a scrolling grid of
// its apps, on a panel in the middle of the launcher. A click beside the
// panel saves the title and closes it.
Item {
    id: root

    required property FolderPanel panel
    // The launcher's grid area height and its cells' sizes.
    property real areaHeight: height
    property real icon: 96
    property real labelHeight: 34
    property real cellWidth: icon + 56
    // Draws one app of the folder; gets app ({key, name, bundleID, icon}), appKey and folderID.
    property Component cellDelegate: defaultCell
    // Only a shown launcher has a geometry worth telling the drags.
    property bool reportsFrame: true

    anchors.fill: parent
    visible: panel.isOpen

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: root.panel.close()
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: card
        objectName: "folderPanel"
        anchors.centerIn: parent
        width: Math.max(body.implicitWidth, 240) + 72
        height: body.implicitHeight + 56
        radius: 38
        color: "transparent"

        Glass {
            anchors.fill: parent
            radius: 38
        }

        onXChanged: report()
        onYChanged: report()
        onWidthChanged: report()
        onHeightChanged: report()
        Component.onCompleted: report()
        function report() {
            if (root.reportsFrame)
                root.panel.reportFrame(Qt.rect(x, y, width, height))
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: body
            anchors.centerIn: parent
            spacing: 22

            Item {
                width: Math.max(grid.width, 240)
                height: titleField.implicitHeight

                TextField {
                    id: titleField
                    objectName: "folderTitleField"
                    visible: !root.panel.isReadOnly
                    anchors.fill: parent
                    horizontalAlignment: TextInput.AlignHCenter
                    placeholderText: qsTr("Folder Name")
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.35)
                    text: root.panel.name
                    color: "white"
                    selectedTextColor: "white"
                    font.pixelSize: 26
                    font.weight: Font.DemiBold
                    selectByMouse: true
                    background: null
                    onTextEdited: root.panel.name = text
                    onAccepted: root.panel.commitName()
                }
                Text {
                    objectName: "folderTitle"
                    visible: root.panel.isReadOnly
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    text: root.panel.folderName
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 26
                    font.weight: Font.DemiBold
                }
            }

            Flickable {
                id: grid
                objectName: "folderGrid"
                width: rows.implicitWidth
                height: root.panel.scrollHeight(root.panel.appKeys.length, root.areaHeight, root.icon, root.labelHeight) + 8
                contentWidth: rows.implicitWidth
                contentHeight: rows.implicitHeight + 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Grid {
                    id: rows
                    y: 4
                    columns: root.panel.columns
                    columnSpacing: 26
                    rowSpacing: 24
                    Repeater {
                        model: root.panel.apps
                        delegate: Loader {
                            required property var modelData
                            width: root.cellWidth
                            height: root.icon + root.labelHeight
                            sourceComponent: root.cellDelegate
                            property var app: modelData
                            property string appKey: modelData.key
                            property string folderID: root.panel.folderID
                        }
                    }
                }
            }
        }
    }

    Component {
        id: defaultCell
        Column {
            spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.icon
                height: root.icon
                radius: root.icon * 0.22
                color: Qt.rgba(1, 1, 1, 0.25)
            }
            Text {
                width: root.cellWidth
                horizontalAlignment: Text.AlignHCenter
                text: parent.parent.appKey.split("/").pop().replace(/\.app$/, "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 12
            }
        }
    }
}
