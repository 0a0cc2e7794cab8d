import QtQuick
import Zelo.Launcher

// The square picture of an entry: an app's icon (a faint placeholder until
// it arrives), a folder's preview, or a search shortcut's icon; app and
// shortcut pictures carry the icon look.
Item {
    id: entryIcon

    // "app", "folder" or "shortcut".
    property string kind: "app"
    property url iconSource
    property var folderApps: []
    property real size: 128
    property string look: ""

    width: size
    height: size

    Rectangle {
        objectName: "iconPlaceholder"
        anchors.fill: parent
        anchors.margins: 0.1 * entryIcon.size
        visible: entryIcon.kind !== "folder" && picture.status !== Image.Ready
        radius: 0.22 * entryIcon.size
        color: Qt.rgba(1, 1, 1, 0.12)
    }

    Image {
        id: picture
        readonly property string request: entryIcon.kind === "folder" || entryIcon.iconSource.toString() === ""
                                          ? "" : entryIcon.iconSource + (entryIcon.look ? "?" + entryIcon.look : "")
        // An icon the cache holds already is taken at once, so that the
        // cell's first frame shows it; the others come from the pool.
        readonly property string ready: ReadyIcons.sourceFor(request)
        anchors.fill: parent
        visible: entryIcon.kind !== "folder"
        source: ready
        // An icon held already loads at once; the app icon provider makes
        // every other one come from the pool whatever this says. (A binding
        // on the two sources would be read after the source changed, and
        // send a held icon to the pool, where it cannot be read.)
        asynchronous: false
        smooth: true
        // The icon is rendered at 128 points and drawn at 64 to 160: never
        // below half its size, where linear filtering is as sharp as
        // mipmaps, which would cost a level chain per icon on every new cell
        // (a keystroke's page of results).
        mipmap: false
    }

    // A cell that has shown a folder keeps its picture, hidden while the
    // cell shows an app: a query that turns the cell into an app and back
    // does not remake the folder's glass and its nine icons each time.
    property bool keepsFolder: false
    Loader {
        anchors.fill: parent
        active: entryIcon.kind === "folder" || entryIcon.keepsFolder
        visible: entryIcon.kind === "folder"
        onLoaded: entryIcon.keepsFolder = true
        sourceComponent: FolderIcon {
            items: entryIcon.kind === "folder" ? entryIcon.folderApps : []
            size: entryIcon.size
            look: entryIcon.look
        }
    }
}
