import QtQuick
import Zelo.Kit
import Zelo.Launcher

// An instant answer above the search results: the calculator icon, the
// question as understood, the answer in large digits, an optional note and
// the Copy hint. The whole card is one button that copies the answer.
Item {
    id: card

    required property string question
    required property string result
    property string note: ""
    property url iconSource: "image://searchicon/calculator"
    signal copy()

    // The icon is drawn on the GUI thread: a card that has never shown
    // (hidden at the start, with no answer yet) does not ask for it.
    property bool iconWanted: false
    onVisibleChanged: if (visible) iconWanted = true
    Component.onCompleted: if (visible) iconWanted = true

    width: 460
    implicitHeight: row.implicitHeight + 28

    Glass {
        id: surface
        anchors.fill: parent
        radius: 28
    }

    // The rounded rectangle is the button: the gaps between the texts and
    // the hint copy too, the corners outside it do not.
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        // A press in a corner outside the rounding goes to what lies below.
        onPressed: function(mouse) {
            const r = surface.radius
            const dx = mouse.x - Math.min(Math.max(mouse.x, r), width - r)
            const dy = mouse.y - Math.min(Math.max(mouse.y, r), height - r)
            mouse.accepted = dx * dx + dy * dy <= r * r
        }
        onClicked: card.copy()
    }

    // The icon, the texts and the Copy hint at the trailing edge: the texts
    // take all the room up to 32 points before the hint, so a long result
    // uses that room before it shrinks or is cut.
    Item {
        id: row
        readonly property real spacing: 18
        readonly property real hintGap: 32
        x: 16
        y: 14
        width: card.width - 16 - 20
        implicitHeight: Math.max(icon.height, texts.implicitHeight, hint.height)

        Image {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            width: 60
            height: 60
            source: card.iconWanted ? card.iconSource : ""
            sourceSize: Qt.size(120, 120)
            smooth: true
            mipmap: true
            // The icon provider draws on the GUI thread.
            asynchronous: false
        }

        Column {
            id: texts
            objectName: "answerTexts"
            anchors.verticalCenter: parent.verticalCenter
            x: icon.width + row.spacing
            width: hint.x - row.hintGap - x
            spacing: 2

            Text {
                width: parent.width
                text: card.question
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 15
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.62)
            }

            AnswerDigits {
                width: parent.width
                text: card.result
            }

            Text {
                visible: card.note.length > 0
                width: parent.width
                text: card.note
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.45)
            }
        }

        Rectangle {
            id: hint
            objectName: "copyHint"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            width: hintRow.implicitWidth + 20
            height: 26
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.12)

            Row {
                id: hintRow
                anchors.centerIn: parent
                spacing: 5

                Glyph {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    name: "return"
                    weight: Font.DemiBold
                    color: hintLabel.color
                }

                Text {
                    id: hintLabel
                    text: qsTr("Copy")
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }
        }
    }
}
