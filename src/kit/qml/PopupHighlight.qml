import QtQuick
import Zelo.Kit

// The backing of a row in the kit's pop-up lists and menus: the accent behind
// the highlighted row (the current or hovered one), whose text stays white.
Rectangle {
    property bool highlighted: false

    radius: 4
    color: highlighted ? KitStyle.accent : "transparent"
}
