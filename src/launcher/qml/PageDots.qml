import QtQuick
import Zelo.Launcher

// One dot per page, the current one bright; a click turns to that page.
// With a single page the row is invisible but keeps its place. A row wider
// than the band stays centred and is cut at its sides; only the dots in
// sight are made, as thousands of apps make hundreds of pages; one press
// area serves them all.
Item {
    id: dots

    required property LaunchScreen screen
    required property LaunchModel launchModel
    property int pageCount: 0

    readonly property real dotSize: 7
    readonly property real spacing: 10
    readonly property real pitch: dotSize + spacing
    readonly property real rowWidth: Math.max(pageCount * pitch - spacing, 0)
    readonly property real bandWidth: parent ? parent.width : rowWidth
    // The part of the row cut off at the left.
    readonly property real cut: (rowWidth - width) / 2
    // The first page whose dot reaches into sight.
    readonly property int first: Math.max(Math.floor((cut - dotSize) / pitch) + 1, 0)
    // The most dots in sight at once, cut ones included.
    readonly property int slots: Math.ceil((bandWidth + dotSize) / pitch) + 1
    readonly property int needed: Math.min(pageCount, slots)
    // Dots are made as the pages first need them and then kept: a query
    // that shortens the list, and the Backspace that restores it, hide and
    // show dots rather than remake them.
    property int made: 0
    onNeededChanged: made = Math.max(made, needed)
    Component.onCompleted: made = needed

    width: Math.min(rowWidth, bandWidth)
    height: dotSize
    opacity: pageCount > 1 ? 1 : 0

    Repeater {
        model: dots.made

        delegate: Rectangle {
            required property int index
            readonly property int page: dots.first + index
            objectName: "pageDot" + page
            x: page * dots.pitch - dots.cut
            width: dots.dotSize
            height: dots.dotSize
            visible: page < dots.pageCount && x < dots.width
            radius: width / 2
            color: "white"
            opacity: page === dots.launchModel.page ? 0.95 : 0.4
            Behavior on opacity {
                NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
            }
        }
    }

    // One press area over the row and 6 points around it: a click turns to
    // the page of the nearest dot.
    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        onClicked: (mouse) => {
            const x = mapToItem(dots, mouse.x, mouse.y).x
            const page = Math.floor((x + dots.cut + dots.spacing / 2) / dots.pitch)
            if (page >= 0 && page < dots.pageCount)
                dots.screen.showPage(page)
        }
    }
}
