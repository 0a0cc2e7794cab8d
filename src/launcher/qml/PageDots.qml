import QtQuick
import Zelo.Launcher

// One dot per page, the current one bright; a click turns to that page.
// With a single page the row is invisible but keeps its place. A row wider
// than the band stays centred and is cut at its sides; only the dots in
// sight are made, as thousands of apps make hundreds of pages.
ListView {
    id: dots

    required property LaunchScreen screen
    required property LaunchModel launchModel
    property int pageCount: 0

    readonly property real dotSize: 7
    readonly property real rowWidth: Math.max(pageCount * (dotSize + spacing) - spacing, 0)

    width: parent ? Math.min(rowWidth, parent.width) : rowWidth
    height: dotSize
    orientation: ListView.Horizontal
    spacing: 10
    interactive: false
    currentIndex: -1
    highlightFollowsCurrentItem: false
    cacheBuffer: 0
    reuseItems: true
    contentX: (rowWidth - width) / 2
    opacity: pageCount > 1 ? 1 : 0

    // Rows come and go at the end as the count changes: the dots that stay are kept.
    model: dots.screen.pageDots

    delegate: Item {
        id: dot
        required property int index
        objectName: "pageDot" + index
        width: dots.dotSize
        height: dots.dotSize

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "white"
            opacity: dot.index === dots.launchModel.page ? 0.95 : 0.4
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
