import QtQuick

// What the screen shows when its list is empty and no answer stands in.
Column {
    id: empty

    required property string query

    spacing: 6

    Text {
        objectName: "noResultsTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("No Results")
        font.pixelSize: 22
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.9)
    }

    Text {
        objectName: "noResultsLine"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Nothing matches “%1”.").arg(empty.query)
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Qt.rgba(1, 1, 1, 0.6)
    }
}
