import QtQuick
import Zelo.Launcher

// One dot per page, the current one bright; a click turns to that page.
// With a single page the row is invisible but keeps its place.
Row {
    id: dots

    required property LaunchScreen screen
    required property LaunchModel model
    property int count: 0

    spacing: 10
    opacity: count > 1 ? 1 : 0

    Repeater {
        // Rows come and go at the end as the count changes: the dots that stay are kept.
        model: dots.screen.pageDots

        Item {
            id: dot
            required property int index
            objectName: "pageDot" + index
            width: 7
            height: 7

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "white"
                opacity: dot.index === dots.model.page ? 0.95 : 0.4
                Behavior on opacity {
                    NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
                }
            }

            MouseArea {
                anchors.fill: parent
                anchors.margins: -6
                onClicked: dots.screen.showPage(dot.index)
            }
        }
    }
}
