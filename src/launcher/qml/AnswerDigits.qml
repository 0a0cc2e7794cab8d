import QtQuick
import Zelo.Launcher

// The answer in large light digits on one line, shrinking to half its size
// before it is cut. A new value rolls in from below while the old one rolls
// out above.
Item {
    id: digits

    property string text
    property string previous
    readonly property real fullSize: 40

    implicitHeight: current.implicitHeight
    clip: true

    SpringAnimator {
        id: roll
        response: 0.2
        dampingFraction: 0.85
        Component.onCompleted: jumpTo(1)
    }

    onTextChanged: {
        previous = current.shownText
        current.shownText = text
        roll.jumpTo(0)
        roll.animateTo(1)
    }

    component Digits: Text {
        property string shownText
        width: digits.width
        height: digits.height
        text: shownText
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: digits.fullSize / 2
        font.pixelSize: digits.fullSize
        font.weight: Font.Light
        color: "white"
        verticalAlignment: Text.AlignVCenter
    }

    Digits {
        id: before
        shownText: digits.previous
        y: -roll.value * digits.height
        opacity: 1 - roll.value
        visible: roll.value < 1
    }

    Digits {
        id: current
        objectName: "answerResult"
        shownText: digits.text
        y: (1 - roll.value) * digits.height * 0.6
        opacity: Math.min(1, roll.value * 1.5)
    }
}
