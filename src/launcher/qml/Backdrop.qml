import QtQuick

// What lies behind the launcher: the blurred wallpaper (full screen only),
// nothing over the window's own material for glass, a plain colour or a
// gradient; always under a black dim.
Item {
    id: backdrop

    // "wallpaper", "glass", "color" or "gradient".
    property string style: "wallpaper"
    property bool fullScreen: true
    // Empty while no wallpaper has arrived.
    property url wallpaperSource
    property color plainColor: "black"
    property list<color> gradientColors
    property real dim: 0

    Image {
        id: wallpaper
        objectName: "wallpaperLayer"
        anchors.fill: parent
        source: backdrop.wallpaperSource
        fillMode: Image.PreserveAspectCrop
        asynchronous: false
        cache: false
        smooth: true
        visible: opacity > 0
        opacity: backdrop.style === "wallpaper" && backdrop.fullScreen && status === Image.Ready ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
        }
    }

    Rectangle {
        objectName: "colorLayer"
        anchors.fill: parent
        color: backdrop.plainColor
        visible: opacity > 0
        opacity: backdrop.style === "color" ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }
    }

    // From the top-leading to the bottom-trailing corner. A canvas keeps an
    // image of its own size, so it is made only while the gradient shows, at
    // a quarter of the area's width and height and scaled up when drawn: a
    // smooth gradient has no detail to lose.
    Loader {
        id: gradientLayer
        objectName: "gradientLayer"
        anchors.fill: parent
        active: visible
        visible: opacity > 0
        opacity: backdrop.style === "gradient" ? 1 : 0

        // The loader sizes its item to the area; the canvas inside keeps its own size.
        sourceComponent: Item {
            Canvas {
                id: canvas
                readonly property real reduction: 4
                width: Math.ceil(parent.width / reduction)
                height: Math.ceil(parent.height / reduction)
                transformOrigin: Item.TopLeft
                scale: reduction
                smooth: true
                onPaint: {
                    const context = getContext("2d")
                    const stops = backdrop.gradientColors
                    const fill = context.createLinearGradient(0, 0, width, height)
                    for (let i = 0; i < stops.length; ++i)
                        fill.addColorStop(stops.length > 1 ? i / (stops.length - 1) : 0, stops[i])
                    context.fillStyle = stops.length > 0 ? fill : "black"
                    context.fillRect(0, 0, width, height)
                }

                // A canvas paints only while it is shown: a paint asked for while
                // it was hidden (the window being made) is dropped.
                onVisibleChanged: if (visible) requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                Connections {
                    target: backdrop
                    function onGradientColorsChanged() { canvas.requestPaint() }
                }
            }
        }

        Behavior on opacity {
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }
    }

    Rectangle {
        objectName: "dimLayer"
        anchors.fill: parent
        color: "black"
        opacity: backdrop.dim
    }
}
