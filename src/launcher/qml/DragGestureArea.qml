import QtQuick

// The launcher's drag gesture over the whole screen, cells included. It
// reports the press point and the pointer in its own space (the launcher's
// "launch" space when it covers the screen's layout area) once the pointer
// has moved 8 pt, and the end of every such drag. It only watches until
// then, so a click still reaches the cell under it.
Item {
    id: area

    signal dragChanged(point start, point location)
    signal dragEnded()

    function report() {
        const start = area.mapFromItem(null, handler.centroid.scenePressPosition)
        const location = area.mapFromItem(null, handler.centroid.scenePosition)
        area.dragChanged(Qt.point(start.x, start.y), Qt.point(location.x, location.y))
    }

    DragHandler {
        id: handler
        target: null
        dragThreshold: 8
        onActiveChanged: {
            if (active)
                area.report()
            else
                area.dragEnded()
        }
        onCentroidChanged: {
            if (active)
                area.report()
        }
    }
}
