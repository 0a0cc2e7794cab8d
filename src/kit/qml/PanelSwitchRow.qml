import QtQuick
import QtQuick.Controls.Basic
import Zelo.Kit

// A row with a small switch. isOn is shown as given; a flip is reported
// through toggled, and the caller's binding brings the new value back.
PanelRow {
    id: row

    property bool isOn: false
    property alias switchEnabled: toggle.enabled

    signal toggled(bool isOn)

    Switch {
        id: toggle
        objectName: "rowSwitch"
        checked: row.isOn
        padding: 0
        scale: 0.75
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => row.isOn)
            row.toggled(wanted)
        }
    }
}
