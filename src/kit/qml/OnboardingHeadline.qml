import QtQuick
import Zelo.Kit

// Eyebrow, title and message of an onboarding page, each revealed in turn.
Column {
    id: headline

    property string eyebrow
    property string title
    property string message
    property color tint: "white"
    // Qt.AlignHCenter centres the lines; anything else lays them out leading.
    property int alignment: Qt.AlignLeft

    readonly property int textAlignment: alignment === Qt.AlignHCenter ? Text.AlignHCenter : Text.AlignLeft

    spacing: 12

    OnboardingReveal {
        visible: headline.eyebrow.length > 0
        delay: 0.05
        width: headline.width
        height: eyebrowText.implicitHeight
        Text {
            id: eyebrowText
            width: parent.width
            horizontalAlignment: headline.textAlignment
            text: qsTr(headline.eyebrow).toUpperCase()
            textFormat: Text.PlainText
            color: headline.tint
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.letterSpacing: 1.2
        }
    }
    OnboardingReveal {
        delay: 0.12
        width: headline.width
        height: titleText.implicitHeight
        Text {
            id: titleText
            objectName: "headlineTitle"
            width: parent.width
            horizontalAlignment: headline.textAlignment
            wrapMode: Text.Wrap
            text: qsTr(headline.title)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 34
            font.weight: Font.DemiBold
            font.letterSpacing: -0.6
        }
    }
    OnboardingReveal {
        delay: 0.24
        width: headline.width
        height: messageText.implicitHeight
        Text {
            id: messageText
            width: parent.width
            horizontalAlignment: headline.textAlignment
            wrapMode: Text.Wrap
            text: qsTr(headline.message)
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.6)
            font.pixelSize: 15
            lineHeightMode: Text.FixedHeight
            lineHeight: font.pixelSize * 1.2 + 3
        }
    }
}
