import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// A button of the small control size the panel's rows use.
Button {
    font.pixelSize: KitStyle.calloutSize - 1
    implicitHeight: 24
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    padding: 4
    leftPadding: 10
    rightPadding: 10
}
