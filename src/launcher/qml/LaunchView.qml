import QtQuick
import Zelo.Kit
import Zelo.Launcher

// The launcher screen, the root item of the launcher window: in layers from
// back to front, the backdrop, the search header with the answer card and
// the pages (or the scrolling grid), the dim, the folder panel, the
// settings panel, the dialogs, the dragged stack and the toast. Every
// decision is the screen's (LaunchScreen); this file only composes and draws.
Item {
    id: root

    required property LaunchContext context
    readonly property LaunchModel model: context.model
    readonly property LaunchScreen screen: context.screen
    readonly property var metrics: screen.metrics
    readonly property LaunchSearch search: screen.search
    readonly property LaunchOverlays overlays: screen.overlays

    // 0 while hidden, 1 once presented: the cells spring in with it.
    readonly property real presentation: model.isPresented ? presentSpring.value : fadingPresentation
    property real fadingPresentation: 0

    opacity: context.controller.contentOpacity
    // Images made off screen are taken at once, without waiting for a fade.
    Behavior on opacity {
        enabled: !LaunchGlass.offscreenRendering
        NumberAnimation { duration: root.context.controller.fadeMilliseconds }
    }

    onWidthChanged: screen.areaSize = Qt.size(width, height)
    onHeightChanged: screen.areaSize = Qt.size(width, height)
    Component.onCompleted: {
        screen.areaSize = Qt.size(width, height)
        LaunchGlass.backdrop = backdrop
        panelShade = screen.hasPanel ? 1 : 0
        if (model.isPresented)
            presentSpring.jumpTo(1)
    }

    SpringAnimator {
        id: presentSpring
        response: 0.5
        dampingFraction: 0.86
    }

    NumberAnimation {
        id: presentFade
        target: root
        property: "fadingPresentation"
        to: 0
        duration: 160
        easing.type: Easing.InQuad
    }

    Connections {
        target: root.model
        function onIsPresentedChanged() {
            if (root.model.isPresented) {
                presentFade.stop()
                presentSpring.jumpTo(root.fadingPresentation)
                presentSpring.animateTo(1)
            } else {
                root.fadingPresentation = presentSpring.value
                presentFade.restart()
            }
        }
    }

    Connections {
        target: root.screen
        function onSearchFocusRequested() { searchField.focusText() }
        function onKeyLayerChanged() { root.focusKeyLayer() }
    }

    // Gives the keyboard to the layer that has the keys.
    function focusKeyLayer() {
        switch (screen.keyLayer) {
        case LaunchScreen.Dialog:
        case LaunchScreen.Settings:
        case LaunchScreen.Folder:
            panelsNow().focusLayer(screen.keyLayer)
            break
        default:
            searchField.focusText()
        }
    }

    // The panels and menus, made now when the first frame has not made them yet.
    function panelsNow() {
        panels.wanted = true
        return panels.item
    }

    // 1 while a panel, dialog or the settings are up: the content blurred and
    // dimmed under them. It comes at once, so that the panel grows over a
    // blurred grid from its first frame, and fades when the last one goes.
    property real panelShade: 0
    Connections {
        target: root.screen
        function onHasPanelChanged() {
            if (root.screen.hasPanel) {
                shadeFade.stop()
                root.panelShade = 1
            } else {
                shadeFade.restart()
            }
        }
    }
    NumberAnimation {
        id: shadeFade
        target: root
        property: "panelShade"
        to: 0
        duration: 250
        easing.type: Easing.OutQuad
    }

    // Arrows and Return while the search field does not have the keyboard;
    // Command-"," from anywhere.
    focus: true
    Keys.onPressed: (event) => {
        event.accepted = root.screen.handleShortcut(event.key, event.modifiers)
                         || root.screen.handleKey(event.key)
    }

    // The layers that the first frame does not show are made once it is on
    // screen (or at once, when one is needed before).
    FirstFrameWatch {
        id: firstFrame
        window: root.Window.window
    }

    DragGestureArea {
        id: gesture
        anchors.fill: parent
        watching: root.screen.takesDrags
        onDragChanged: (start, location) => root.screen.dragChanged(start, location)
        onDragEnded: root.screen.dragEnded()

        // 1. Backdrop.
        Backdrop {
            id: backdrop
            anchors.fill: parent
            style: root.screen.backdropStyle
            fullScreen: root.screen.isFullScreen
            wallpaperSource: root.screen.wallpaperSource
            plainColor: root.screen.backdropColor
            gradientColors: root.screen.gradientColors
            dim: root.screen.dim

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: (mouse) => {
                    if (mouse.button === Qt.LeftButton)
                        root.screen.backgroundTapped()
                    else
                        root.panelsNow().openLauncherMenu(this, mouse.x, mouse.y)
                }
            }
        }

        // 2. Content: search header, answer card, pages or scrolling grid.
        Item {
            id: content
            anchors.fill: parent

            Column {
                anchors.fill: parent

                Item {
                    id: header
                    width: parent.width
                    height: root.metrics.topBand

                    SearchField {
                        id: searchField
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 0.33 * root.metrics.topBand
                        model: root.model
                        caret: root.screen.caret
                        listKeys: (key) => root.screen.handleKey(key)
                        onMenuRequested: (anchor) => root.panelsNow().openLauncherMenu(anchor, 0, anchor.height + 6)
                    }

                    // What the first frame does not show (here and below) is
                    // made once it is on screen, or at once when it shows before.
                    Loader {
                        anchors.verticalCenter: searchField.verticalCenter
                        x: parent.width / 2 + 170 - width / 2
                        active: firstFrame.drawn || root.model.isEditing
                        sourceComponent: DoneButton {
                            shown: root.model.isEditing
                            onClicked: root.model.isEditing = false
                        }
                    }
                }

                Item {
                    id: answerSlot
                    width: parent.width
                    height: root.search.hasAnswer && answer.item ? answer.item.implicitHeight + 18 : 0
                    visible: root.search.hasAnswer

                    Loader {
                        id: answer
                        anchors.horizontalCenter: parent.horizontalCenter
                        active: firstFrame.drawn || root.search.hasAnswer
                        sourceComponent: AnswerCard {
                            question: root.search.question
                            result: root.search.result
                            note: root.search.note
                            onCopy: root.screen.copyAnswer()
                        }
                    }
                }

                Item {
                    id: main
                    width: parent.width
                    height: parent.height - header.height - answerSlot.height

                    // Only the navigation style in use is built.
                    Loader {
                        anchors.fill: parent
                        active: !root.screen.scrolls
                        sourceComponent: Item {
                            Pager {
                                anchors.top: parent.top
                                width: parent.width
                                height: parent.height - dotsBand.height
                                visible: root.screen.entryCount > 0
                                screen: root.screen
                                presentation: root.presentation
                                look: root.screen.iconLook
                                onMenuRequested: (cell, x, y) => root.panelsNow().openEntryMenu(cell.entryID, "", cell, x, y)
                            }

                            Item {
                                id: dotsBand
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: root.metrics.bottomBand

                                PageDots {
                                    anchors.centerIn: parent
                                    screen: root.screen
                                    launchModel: root.model
                                    pageCount: root.screen.pageCount
                                }
                            }
                        }
                    }

                    Loader {
                        anchors.fill: parent
                        active: root.screen.scrolls
                        sourceComponent: VerticalGrid {
                            visible: root.screen.entryCount > 0
                            screen: root.screen
                            look: root.screen.iconLook
                            onMenuRequested: (cell, x, y) => root.panelsNow().openEntryMenu(cell.entryID, "", cell, x, y)
                        }
                    }

                    Loader {
                        readonly property bool shown: root.screen.entryCount === 0 && root.model.isSearching
                                                      && !root.search.hasAnswer
                        anchors.centerIn: parent
                        visible: shown
                        active: firstFrame.drawn || shown
                        sourceComponent: EmptyState {
                            query: root.model.query
                        }
                    }
                }
            }
        }

        // The content blurred in its place while a panel is up, made with the
        // first panel and kept.
        Loader {
            active: root.panelShade > 0 || item !== null
            Component.onCompleted: setSource("BlurredContent.qml", { content: content, view: root })
        }

        // 3. Dim under every panel; clicks pass through it.
        Rectangle {
            objectName: "panelDim"
            anchors.fill: parent
            color: "black"
            opacity: 0.2 * root.panelShade
        }

        // 4-6. Folder panel, settings panel and dialogs, with the menus.
        Loader {
            id: panels
            anchors.fill: parent
            property bool wanted: false
            active: firstFrame.drawn || wanted || root.screen.hasPanel || root.overlays.uninstall.sheet !== null
            Component.onCompleted: setSource("LaunchPanels.qml", { view: root })
        }

        // 7. The dragged stack under the pointer, made on the first drag and
        // kept (its shadow layer is megabytes).
        Loader {
            active: root.model.isDragging || item !== null
            sourceComponent: DraggedStack {
                visible: root.model.isDragging
                entryID: root.model.dragKey
                passengerKeys: root.model.dragPassengers
                size: root.metrics.icon
                location: root.model.dragLocation
                merging: root.model.mergeTarget !== ""
                iconDelegate: EntryIcon {
                    property string entryID
                    readonly property var entry: root.screen.entries.get(root.screen.entries.indexOf(entryID))
                    kind: entry.kind || "app"
                    iconSource: entry.icon || (entryID.startsWith("/") ? "image://appicon" + entryID : "")
                    folderApps: entry.folderApps || []
                    look: root.screen.iconLook
                }
            }
        }

        // 8. Toast.
        Toast {
            anchors.horizontalCenter: parent.horizontalCenter
            bottomY: parent.height - root.metrics.bottomBand - 12
            text: root.model.toast
        }
    }
}
