import QtQuick
import Zelo.Kit

// A compact number control: the value ("Auto" at 0) and an up and a down
// arrow. It does not clamp; it offers only steps that stay in the range, and a
// value already outside shows only the arrow back. Steps are reported through
// stepped with the new value.
Row {
    id: stepper

    property real value: 0
    property real lower: 0
    property real upper: 0

    signal stepped(real value)

    readonly property bool upEnabled: PanelRules.upEnabled(value, lower, upper)
    readonly property bool downEnabled: PanelRules.downEnabled(value, lower, upper)

    spacing: 2

    Text {
        objectName: "stepperText"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(32, implicitWidth)
        horizontalAlignment: Text.AlignRight
        text: PanelRules.textOfStepper(stepper.value)
        textFormat: Text.PlainText
        color: KitStyle.primaryText
        font.pixelSize: KitStyle.bodySize
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 20
        radius: 5
        color: Qt.rgba(1, 1, 1, 0.1)

        Column {
            PanelStepperArrow {
                objectName: "stepUp"
                symbol: "chevron.up"
                enabled: stepper.upEnabled
                onClicked: stepper.stepped(stepper.value + 1)
            }
            PanelStepperArrow {
                objectName: "stepDown"
                symbol: "chevron.down"
                enabled: stepper.downEnabled
                onClicked: stepper.stepped(stepper.value - 1)
            }
        }
    }
}
