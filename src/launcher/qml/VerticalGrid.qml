import QtQuick
import Zelo.Launcher

// The scrolling style: the whole list in rows of the grid's columns in one
// vertical scroll view; a short last row stays left-aligned.
Flickable {
    id: scroller

    required property LaunchScreen screen
    property string look: ""
    readonly property var metrics: screen.metrics

    signal menuRequested(Item cell, real x, real y)

    contentWidth: width
    contentHeight: rows.height + 40
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Grid {
        id: rows
        y: 20
        anchors.horizontalCenter: parent.horizontalCenter
        columns: scroller.metrics.columns
        columnSpacing: scroller.metrics.columnGap
        rowSpacing: 30

        Repeater {
            model: scroller.screen.entries

            delegate: Item {
                id: slot
                required property var model
                required property int index
                width: cell.width
                height: cell.height

                EntryCell {
                    id: cell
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
    }
}
