import QtQuick
import Zelo.Launcher

// What the launcher opens over its grid: the folder panel, the settings
// panel, the rename card, the uninstall sheet and the two menus. They are
// drawn with the controls module, which the launcher's first frame does
// without: the launcher view loads this file by its path once that frame is
// on screen, or at once when one of them is wanted before.
Item {
    id: panels

    required property LaunchView view
    readonly property LaunchModel model: view.model
    readonly property LaunchScreen screen: view.screen
    readonly property var metrics: view.metrics
    readonly property LaunchOverlays overlays: view.overlays

    // Gives the keyboard to the panel of a key layer.
    function focusLayer(layer) {
        switch (layer) {
        case LaunchScreen.Dialog:
            if (overlays.renameDialog.isOpen) {
                if (renameLayer.item)
                    renameLayer.item.takeFocus()
            }
            else if (uninstallLayer.item)
                uninstallLayer.item.forceActiveFocus()
            break
        case LaunchScreen.Settings:
            settingsLayer.forceActiveFocus()
            break
        case LaunchScreen.Folder:
            folderLayer.forceActiveFocus()
            break
        }
    }

    function openEntryMenu(entryID, folderID, item, x, y) {
        entryMenu.openFor(entryID, folderID, item, x, y)
    }

    function openLauncherMenu(item, x, y) {
        launcherMenu.openAt(item, x, y)
    }

    // Folder panel, growing out of its folder's icon.
    Loader {
        id: folderLayer
        anchors.fill: parent
        sourceComponent: FolderOverlay {
            id: folderOverlay
            readonly property point anchorPoint: panels.screen.folderAnchor(panel.folderID)
            panel: panels.overlays.folderPanel
            visible: opacity > 0
            opacity: panel.isOpen ? 1 : 0
            areaHeight: panels.height - panels.metrics.topBand - panels.metrics.bottomBand
            icon: panels.metrics.icon
            labelHeight: panels.metrics.labelHeight
            reportsFrame: panels.model.isPresented
            transform: Scale {
                origin.x: folderOverlay.anchorPoint.x * panels.width
                origin.y: folderOverlay.anchorPoint.y * panels.height
                xScale: folderOverlay.zoom
                yScale: folderOverlay.zoom
            }
            property real zoom: panel.isOpen ? 1 : 0.12
            Behavior on zoom { NumberAnimation { duration: 380; easing.type: Easing.OutBack; easing.overshoot: 0.8 } }
            Behavior on opacity { NumberAnimation { duration: 250 } }
            cellDelegate: Component {
                EntryCell {
                    id: folderCell
                    readonly property var app: parent.app
                    screen: panels.screen
                    entryID: parent.appKey
                    folderID: parent.folderID
                    name: app.name || ""
                    bundleID: app.bundleID || ""
                    iconSource: app.icon || ""
                    icon: panels.metrics.icon
                    showNames: panels.metrics.showNames
                    look: panels.screen.iconLook
                    onMenuRequested: (x, y) => entryMenu.openFor(entryID, folderID, this, x, y)
                    // A closing panel's cells still show, but no longer stand for their apps.
                    function reportFrame() {
                        if (panels.model.isPresented && folderOverlay.panel.isOpen)
                            panels.screen.reportCellFrame(entryID, mapToItem(panels, 0, 0, width, height))
                    }
                    Component.onCompleted: reportFrame()
                    Connections {
                        target: panels.screen
                        function onCellFramesNeeded() { folderCell.reportFrame() }
                    }
                }
            }
        }
    }

    // Settings panel, opening from the centre.
    Loader {
        id: settingsLayer
        anchors.fill: parent
        readonly property bool shown: panels.model.settingsTab !== ""
        active: shown || opacity > 0
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.94
        Behavior on opacity { NumberAnimation { duration: 250 } }
        Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        Component.onCompleted: setSource("../Settings/LaunchSettingsPanel.qml",
                                         { context: panels.view.context, sync: panels.view.context.sync })
    }

    // Dialogs: the rename card and the uninstall sheet.
    Loader {
        id: renameLayer
        anchors.fill: parent
        sourceComponent: DialogOverlay {
            dialog: panels.overlays.renameDialog
            opacity: dialog.isOpen ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
    }

    Loader {
        id: uninstallLayer
        anchors.fill: parent
        readonly property UninstallSheet sheet: panels.overlays.uninstall.sheet
        onSheetChanged: load()
        Component.onCompleted: load()
        function load() {
            if (sheet)
                setSource("UninstallPanel.qml", { sheet: sheet })
            else
                source = ""
        }
    }

    EntryMenu {
        id: entryMenu
        objectName: "entryMenu"
        menuModel: panels.overlays.entryMenu
        onClosed: panels.view.focusKeyLayer()
    }

    LauncherMenu {
        id: launcherMenu
        objectName: "launcherMenu"
        menuModel: panels.overlays.launcherMenu
        onClosed: panels.view.focusKeyLayer()
    }

    // A hide takes an open menu with it, as it ends the launcher's other
    // passing states: the next show opens on the grid.
    Connections {
        target: panels.model
        function onIsPresentedChanged() {
            if (!panels.model.isPresented) {
                entryMenu.close()
                launcherMenu.close()
            }
        }
    }
}
