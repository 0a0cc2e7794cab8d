import QtQuick
import Zelo.Launcher

// One page of the grid: its entries' cells, each centred on its slot. On
// every show the cells spring in from a slightly enlarged, spread-out,
// transparent state; on hide they fade out in place.
Item {
    id: grid

    required property LaunchScreen screen
    property EntryListModel entries
    // The place of the page's first entry in the whole list.
    property int firstIndex: 0
    // 0 hidden ... 1 presented.
    property real presentation: 1
    property string look: ""

    readonly property var metrics: screen.metrics
    // The grid's centre, from which hidden cells are pushed out.
    readonly property point centre: Qt.point(metrics.size.width / 2,
                                             (metrics.size.height - metrics.topBand - metrics.bottomBand) / 2)

    signal menuRequested(Item cell, real x, real y)

    Repeater {
        model: grid.entries

        delegate: Item {
            id: slot
            required property var model
            required property int index
            readonly property point centre: grid.metrics.slotCenter(index)
            readonly property real spread: 0.1 * (1 - grid.presentation)

            // An entry that moves to another slot slides there.
            x: centre.x
            y: centre.y
            Behavior on x { NumberAnimation { duration: 280; easing.type: Easing.OutCubic } }
            Behavior on y { NumberAnimation { duration: 280; easing.type: Easing.OutCubic } }

            Item {
                x: slot.spread * (slot.centre.x - grid.centre.x)
                y: slot.spread * (slot.centre.y - grid.centre.y)
                scale: 1.14 - 0.14 * grid.presentation
                opacity: grid.presentation

                EntryCell {
                    x: -width / 2
                    y: -height / 2
                    screen: grid.screen
                    entryID: slot.model.entryId
                    kind: slot.model.kind
                    name: slot.model.name
                    bundleID: slot.model.bundleID
                    iconSource: slot.model.icon
                    folderApps: slot.model.folderApps
                    index: grid.firstIndex + slot.index
                    icon: grid.metrics.icon
                    showNames: grid.metrics.showNames
                    look: grid.look
                    onMenuRequested: (x, y) => grid.menuRequested(this, x, y)
                }
            }
        }
    }
}
