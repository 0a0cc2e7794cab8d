import QtQuick
import Zelo.Launcher

// The paged grid: the current page and its neighbours side by side, slid
// by the page track. Neighbours are cut off at the sides; cells may
// overflow 80 points above and below while they grow, move or jiggle.
Item {
    id: pager

    required property LaunchScreen screen
    property real presentation: 1
    property string look: ""

    signal menuRequested(Item cell, real x, real y)

    Item {
        y: -80
        width: pager.width
        height: pager.height + 160
        clip: true

        Repeater {
            model: pager.screen.pages

            delegate: PageGrid {
                required property var model
                // Only pages in sight are drawn: not one kept for the next
                // to come in, nor a neighbour while the track rests beside it
                // (or a spring's last overshoot puts less than a pixel of it
                // on screen).
                visible: model.shown
                         && Math.abs(model.page - pager.screen.track.position) < 1 - 0.5 / Math.max(pager.width, 1)
                x: pager.width * (model.page - pager.screen.track.position)
                y: 80
                width: pager.width
                height: pager.height
                screen: pager.screen
                entries: model.entries
                firstIndex: model.firstIndex
                presentation: pager.presentation
                look: pager.look
                onMenuRequested: (cell, x, y) => pager.menuRequested(cell, x, y)
            }
        }
    }
}
