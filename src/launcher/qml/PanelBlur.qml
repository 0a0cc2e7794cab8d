import QtQuick

// One direction of the blur under panels, drawn by a shader built with the
// app: no effects module or shader compiler is loaded for it.
ShaderEffect {
    property variant source
    // Qt.vector2d(1, 0) blurs across, Qt.vector2d(0, 1) down.
    property vector2d direction: Qt.vector2d(1, 0)
    // 0 leaves the picture as it is; 1 blurs it fully.
    property real spread: 1

    readonly property vector2d texelStep: Qt.vector2d(direction.x * spread / Math.max(1, width),
                                                      direction.y * spread / Math.max(1, height))

    fragmentShader: "PanelBlur.frag.qsb"
}
