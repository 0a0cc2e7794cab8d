import QtQuick
import Qt5Compat.GraphicalEffects

// The shadow under the dragged stack, as the effect of its layer. Made with
// the first drag: the launcher's first frame does without the effects module.
DropShadow {
    color: Qt.rgba(0, 0, 0, 0.3)
    radius: 12
    samples: 25
    horizontalOffset: 0
    verticalOffset: 6
    transparentBorder: true
}
