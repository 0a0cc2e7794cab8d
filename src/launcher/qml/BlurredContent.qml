import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Launcher

// The launcher's content blurred in its place while a panel is up, copied at
// half its size, blurred there and drawn scaled up: to the eye the same as a
// blur at full size, for a quarter of the pixels. The copy is taken as the
// panel comes and kept while the panel grows, so the cells' press and hover
// settling under it do not blur the page again on every frame of the growth;
// after that it follows the content. The launcher view loads this file by its
// path with the first panel, as the effects module holds megabytes.
Item {
    id: blurredContent

    required property LaunchView view
    required property Item content
    readonly property bool shown: view.panelShade > 0
    readonly property real reduction: 2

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

    ShaderEffectSource {
        id: contentCopy
        width: blurredContent.content.width / blurredContent.reduction
        height: blurredContent.content.height / blurredContent.reduction
        sourceItem: blurredContent.content
        live: false
        hideSource: blurredContent.shown
        visible: false
        smooth: true
    }

    // Blurred in a layer of the small size, so that only that layer's plain
    // texture is drawn at full size.
    Item {
        width: contentCopy.width
        height: contentCopy.height
        transformOrigin: Item.TopLeft
        scale: blurredContent.reduction
        visible: blurredContent.shown
        layer.enabled: visible
        layer.smooth: true

        FastBlur {
            anchors.fill: parent
            source: contentCopy
            radius: 14 / blurredContent.reduction * blurredContent.view.panelShade
            transparentBorder: true
        }
    }
}
