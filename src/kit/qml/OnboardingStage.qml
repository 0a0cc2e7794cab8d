import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit

// The softly lit card that frames a demonstration, 400 × 380.
OnboardingReveal {
    id: stage

    default property alias stageContent: frame.data

    delay: 0.2
    width: 400
    height: 380

    DropShadow {
        anchors.fill: card
        source: card
        verticalOffset: 16
        radius: 30
        samples: 61
        color: Qt.rgba(0, 0, 0, 0.4)
        transparentBorder: true
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 30
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.09) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.03) }
        }
        border.width: 0.8
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
    Item {
        id: frame
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: frame.width
                height: frame.height
                radius: 30
            }
        }
    }
}
