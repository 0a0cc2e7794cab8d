import QtQuick
import Zelo.Launcher

// The scrolling style: the whole list in rows of the grid's columns in one
// vertical scroll view; a short last row stays left-aligned. Only the rows
// in view (and one more each way) have cells.
GridView {
    id: scroller

    required property LaunchScreen screen
    property string look: ""
    readonly property var metrics: screen.metrics
    readonly property int columns: metrics.columns
    readonly property real rowSpacing: 30

    signal menuRequested(Item cell, real x, real y)

    model: screen.entries
    // The view splits its width into the grid's columns; each cell then
    // stands where the grid's column gap puts it.
    cellWidth: Math.floor(width / columns)
    cellHeight: metrics.cellHeight + rowSpacing
    topMargin: 20
    bottomMargin: 20 - rowSpacing
    cacheBuffer: cellHeight
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    delegate: Item {
        id: slot
        required property var model
        required property int index
        readonly property int column: index % scroller.columns
        width: scroller.cellWidth
        height: scroller.cellHeight

        EntryCell {
            x: scroller.metrics.originX + slot.column * (scroller.metrics.pitch.width - scroller.cellWidth)
            screen: scroller.screen
            entryID: slot.model.entryId
            kind: slot.model.kind
            name: slot.model.name
            bundleID: slot.model.bundleID
            iconSource: slot.model.icon
            folderApps: slot.model.folderApps
            index: slot.index
            icon: scroller.metrics.icon
            showNames: scroller.metrics.showNames
            look: scroller.look
            onMenuRequested: (x, y) => scroller.menuRequested(this, x, y)
        }
    }
}
