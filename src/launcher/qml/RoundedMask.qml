import QtQuick

// A layer's picture cut to a rounded rectangle of the item's size, or to the
// band of edgeWidth points inside that rectangle's edge. As a layer's effect
// it draws what OpacityMask over a rounded Rectangle would, without a second
// texture for the mask, and from a shader built with the app.
ShaderEffect {
    property variant source
    property real radius: 0
    // 0 keeps the whole shape; more keeps only a band inside its edge.
    property real edgeWidth: 0

    readonly property size itemSize: Qt.size(width, height)
    readonly property real pixelRatio: Screen.devicePixelRatio

    fragmentShader: "RoundedMask.frag.qsb"
}
