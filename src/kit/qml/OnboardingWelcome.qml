import QtQuick
import Qt5Compat.GraphicalEffects
import Zelo.Kit

// The first onboarding page: the ring draws itself, turns into the mark, and
// the title, message and "Get Started" rise in.
Item {
    id: welcome

    property int variant: ZeloMark.Launch
    property string title
    property string message
    readonly property alias sequence: sequence

    signal start()

    // The ring draws itself where it can be seen: once the window is shown
    // and has drawn its first frame.
    FirstFrameWatch {
        id: firstFrame
        window: welcome.Window.window
    }

    WelcomeSequence {
        id: sequence
        running: welcome.visible && firstFrame.drawn
    }

    Keys.onReturnPressed: {
        if (sequence.showText)
            welcome.start()
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: sequence.showText ? 0 : 60
        Behavior on anchors.verticalCenterOffset { NumberAnimation { duration: 900; easing.type: Easing.OutCubic } }
        spacing: 34

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220
            height: 140

            DrawnZeloRing {
                objectName: "welcomeRing"
                anchors.centerIn: parent
                size: 84
                progress: ringProgress
                property real ringProgress: sequence.ring
                Behavior on ringProgress { NumberAnimation { duration: 1300; easing.type: Easing.InOutQuad } }
                opacity: sequence.showMark ? 0 : 1
                scale: sequence.showMark ? 1.25 : 1
                Behavior on opacity { NumberAnimation { duration: 800; easing.type: Easing.OutCubic } }
                Behavior on scale { NumberAnimation { duration: 800; easing.type: Easing.OutCubic } }
            }

            Item {
                objectName: "welcomeMark"
                anchors.centerIn: parent
                width: 132
                height: 132
                opacity: sequence.showMark ? 1 : 0
                scale: sequence.showMark ? 1 : 0.7
                Behavior on opacity { NumberAnimation { duration: 800; easing.type: Easing.OutCubic } }
                Behavior on scale { NumberAnimation { duration: 800; easing.type: Easing.OutBack } }

                DropShadow {
                    anchors.fill: mark
                    source: mark
                    radius: 50
                    samples: 101
                    color: Qt.rgba(0.37, 0.36, 0.9, 0.55)
                    transparentBorder: true
                }
                ZeloMark {
                    id: mark
                    anchors.fill: parent
                    size: 132
                    variant: welcome.variant
                    palette: ZeloMark.Spectrum
                }
            }
        }

        // Made when the text is due, so its reveals play as it arrives.
        Loader {
            objectName: "welcomeText"
            anchors.horizontalCenter: parent.horizontalCenter
            active: sequence.showText
            sourceComponent: Column {
                spacing: 28

                OnboardingHeadline {
                    width: 520
                    title: welcome.title
                    message: welcome.message
                    alignment: Qt.AlignHCenter
                }
                OnboardingReveal {
                    anchors.horizontalCenter: parent.horizontalCenter
                    delay: 0.45
                    width: getStarted.implicitWidth
                    height: getStarted.implicitHeight
                    OnboardingPrimaryButton {
                        id: getStarted
                        objectName: "getStarted"
                        title: "Get Started"
                        onAction: welcome.start()
                    }
                }
            }
        }
    }
}
