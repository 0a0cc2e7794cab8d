import QtQuick

// Makes its item the first time it is wanted and keeps it from then on: for
// the parts of a view that most of its copies never show. The item's `shown`
// starts false and follows `wanted` once the item is made, so that it comes
// in as it would have had it been there all along.
Loader {
    id: loader

    property bool wanted: false

    active: false
    onWantedChanged: if (wanted) active = true
    Component.onCompleted: if (wanted) active = true
    onLoaded: item.shown = Qt.binding(() => loader.wanted)
}
