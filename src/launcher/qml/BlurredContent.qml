import QtQuick
import Zelo.Launcher

// The launcher's content blurred in its place while a panel is up, copied at
// a quarter of its size, blurred there across and then down, and drawn scaled
// up: to the eye the same as a blur at full size, for a sixteenth of the
// pixels. The copy is taken as the panel comes and kept while the panel
// grows, so the cells' press and hover settling under it do not blur the page
// again on every frame of the growth; after that it follows the content. The
// launcher view loads this file by its path with the first panel.
Item {
    id: blurredContent

    required property LaunchView view
    required property Item content
    readonly property bool shown: view.panelShade > 0
    readonly property real reduction: 4

    // Made with the first panel, so already shown then.
    onShownChanged: {
        contentCopy.live = false
        if (shown)
            copyAndSettle()
    }
    Component.onCompleted: if (shown) copyAndSettle()

    function copyAndSettle() {
        contentCopy.scheduleUpdate()
        settled.restart()
    }

    // Longer than the panels' growth.
    Timer {
        id: settled
        interval: 450
        onTriggered: contentCopy.live = blurredContent.shown
    }

    // Taken at half the size with its mipmaps, so that the blur's first pass,
    // at a quarter, reads every pixel of the content averaged rather than
    // one in four.
    ShaderEffectSource {
        id: contentCopy
        width: blurredContent.content.width / blurredContent.reduction
        height: blurredContent.content.height / blurredContent.reduction
        textureSize: Qt.size(blurredContent.content.width / 2, blurredContent.content.height / 2)
        mipmap: true
        sourceItem: blurredContent.content
        live: false
        hideSource: blurredContent.shown
        visible: false
        smooth: true
    }

    // Blurred across into a texture of the small size...
    PanelBlur {
        id: across
        width: contentCopy.width
        height: contentCopy.height
        visible: false
        source: contentCopy
        direction: Qt.vector2d(1, 0)
        spread: blurredContent.view.panelShade
    }

    ShaderEffectSource {
        id: acrossCopy
        width: contentCopy.width
        height: contentCopy.height
        sourceItem: blurredContent.shown ? across : null
        visible: false
        smooth: true
    }

    // ...then down, in a layer of the small size too, so that only that
    // layer's plain texture is drawn at full size.
    Item {
        width: contentCopy.width
        height: contentCopy.height
        transformOrigin: Item.TopLeft
        scale: blurredContent.reduction
        visible: blurredContent.shown
        layer.enabled: visible
        layer.smooth: true

        PanelBlur {
            anchors.fill: parent
            source: acrossCopy
            direction: Qt.vector2d(0, 1)
            spread: blurredContent.view.panelShade
        }
    }
}
