import QtQuick
import Zelo.Kit

// The frame of the onboarding window: the aurora, the current page, "Skip"
// at the top right and a footer with the back button, the step dots and the
// primary button. The caller owns the step and the actions; page is the
// component of the current step's content, made anew when the step changes.
Item {
    id: scaffold

    property int step: 0
    property int count: 0
    property var accent: []
    property bool showsFooter: true
    property string primaryTitle
    property bool hasBack: true
    property bool hasSkip: true
    property Component page

    signal primary()
    signal back()
    signal skip()

    focus: true
    Keys.onLeftPressed: event => {
        if (scaffold.showsFooter && scaffold.hasBack && event.modifiers === Qt.NoModifier)
            scaffold.back()
    }
    Keys.onReturnPressed: {
        if (scaffold.showsFooter)
            scaffold.primary()
    }

    AuroraBackground {
        anchors.fill: parent
        colors: scaffold.accent
        running: scaffold.visible && scaffold.Window.visibility !== Window.Hidden
    }

    Item {
        id: pageArea
        anchors.fill: parent
        anchors.bottomMargin: scaffold.showsFooter ? 64 : 0
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

        Loader {
            id: pageLoader
            objectName: "page"
            anchors.fill: parent
            sourceComponent: scaffold.page
        }
    }

    // A new step rises from 26 points below while it fades in.
    onStepChanged: arrival.restart()
    ParallelAnimation {
        id: arrival
        NumberAnimation { target: pageLoader; property: "opacity"; from: 0; to: 1; duration: 700; easing.type: Easing.OutCubic }
        NumberAnimation { target: pageLoader; property: "y"; from: 26; to: 0; duration: 700; easing.type: Easing.OutCubic }
        NumberAnimation { target: pageLoader; property: "scale"; from: 0.98; to: 1; duration: 700; easing.type: Easing.OutCubic }
    }

    OnboardingTextButton {
        objectName: "skipButton"
        visible: scaffold.hasSkip
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 28
        anchors.topMargin: 22
        title: "Skip"
        onClicked: scaffold.skip()
    }

    Item {
        id: footer
        objectName: "footer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.bottomMargin: 22
        height: 40
        visible: opacity > 0
        opacity: scaffold.showsFooter ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

        StepDots {
            objectName: "stepDots"
            anchors.centerIn: parent
            count: scaffold.count
            index: scaffold.step
        }

        Item {
            objectName: "backButton"
            visible: scaffold.hasBack
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.08)
            }
            Glyph {
                anchors.centerIn: parent
                width: 14
                height: 14
                name: "chevron.left"
                color: Qt.rgba(1, 1, 1, backArea.pressed ? 0.9 : 0.55)
                weight: Font.DemiBold
            }
            MouseArea {
                id: backArea
                anchors.fill: parent
                onClicked: scaffold.back()
            }
        }

        OnboardingPrimaryButton {
            objectName: "primaryButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            title: scaffold.primaryTitle
            onAction: scaffold.primary()
        }
    }
}
