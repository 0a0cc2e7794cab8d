import QtQuick
import Zelo.Kit

// A feature page: the headline beside a stage, 44 points apart.
Item {
    id: feature

    property string eyebrow
    property string title
    property string message
    property color tint: "white"
    default property alias stage: stageCard.stageContent

    implicitWidth: 48 + 330 + 44 + 400 + 48
    implicitHeight: 380

    Row {
        anchors.centerIn: parent
        spacing: 44

        OnboardingHeadline {
            anchors.verticalCenter: parent.verticalCenter
            width: 330
            eyebrow: feature.eyebrow
            title: feature.title
            message: feature.message
            tint: feature.tint
            alignment: Qt.AlignLeft
        }
        OnboardingStage {
            id: stageCard
        }
    }
}
