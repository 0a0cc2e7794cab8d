import QtQuick
import Zelo.Launcher

// A folder's picture: up to nine of its apps' icons in a three by three
// grid on a glass tile. Slots without an app, or whose icon has not
// arrived yet, stay empty.
Item {
    id: folderIcon

    // The folder's apps in folder order: maps of key, name, bundleID, icon.
    property var items: []
    property real size: 128
    // The icon look's query for the icon provider; "" for none.
    property string look: ""

    readonly property real inner: 0.8 * size
    readonly property real mini: 0.24 * inner
    readonly property real gap: 0.07 * inner

    width: size
    height: size

    Glass {
        anchors.centerIn: parent
        width: folderIcon.inner
        height: folderIcon.inner
        radius: 0.23 * folderIcon.inner
    }

    Grid {
        anchors.centerIn: parent
        columns: 3
        rows: 3
        spacing: folderIcon.gap

        Repeater {
            model: 9

            Item {
                required property int index
                readonly property var item: index < folderIcon.items.length ? folderIcon.items[index] : null
                width: folderIcon.mini
                height: folderIcon.mini

                // The picture overflows its slot by an eighth on each side, which
                // makes up for the transparent margin of rendered icons.
                Image {
                    anchors.centerIn: parent
                    width: 1.25 * folderIcon.mini
                    height: width
                    visible: parent.item !== null && status === Image.Ready
                    source: parent.item ? parent.item.icon + (folderIcon.look ? "?" + folderIcon.look : "") : ""
                    asynchronous: true
                    smooth: true
                    mipmap: true
                }
            }
        }
    }
}
