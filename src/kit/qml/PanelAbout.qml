import QtQuick
import QtQuick.Layouts
import Zelo.Kit

// The About page: the mark, the name, the version of this build, a tagline
// and the caller's buttons, centred.
ColumnLayout {
    id: about

    property alias mark: markItem
    property string name
    property string tagline
    default property alias action: actions.data

    anchors.fill: parent
    spacing: 14

    Item { Layout.fillHeight: true }

    ZeloMark {
        id: markItem
        Layout.alignment: Qt.AlignHCenter
        variant: ZeloMark.Launch
        size: 96
    }

    ColumnLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 4
        Text {
            objectName: "aboutName"
            Layout.alignment: Qt.AlignHCenter
            text: about.name
            textFormat: Text.PlainText
            color: KitStyle.primaryText
            font.pixelSize: 26
            font.bold: true
        }
        Text {
            objectName: "aboutVersion"
            Layout.alignment: Qt.AlignHCenter
            text: AppVersion.line
            textFormat: Text.PlainText
            color: KitStyle.secondaryText
            font.pixelSize: KitStyle.calloutSize
        }
    }

    Text {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: about.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: about.tagline
        textFormat: Text.PlainText
        color: KitStyle.secondaryText
        font.pixelSize: KitStyle.calloutSize
    }

    Row {
        id: actions
        Layout.alignment: Qt.AlignHCenter
        spacing: 10
    }

    Item { Layout.fillHeight: true }
}
