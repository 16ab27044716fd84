pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Revez.Core

// An on-off setting of the setting panel: its label left, the switch right. A screen
// reader finds a check box by the label, with its state, and can press or toggle it.
T.Switch {
    id: control

    width: parent ? parent.width : implicitWidth
    implicitWidth: Units.px(Theme.settingPanelWidth)
    implicitHeight: Math.max(Units.px(Theme.touchTarget), implicitContentHeight)
    spacing: Units.px(Theme.spacing)

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: if (control.enabled) {
        control.toggle()
        control.toggled()
    }
    Accessible.onToggleAction: if (control.enabled) {
        control.toggle()
        control.toggled()
    }

    indicator: Rectangle {
        objectName: "switchTrack"
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: Units.px(Theme.checkBox) * 2
        height: Units.px(Theme.checkBox)
        radius: height / 2
        color: control.checked ? Theme.primary : Theme.secondaryFill
        border.color: control.visualFocus ? Theme.focusRing : control.checked ? Theme.primary : Theme.mutedText
        border.width: Math.max(1, Units.px(Theme.checkStroke))
        Rectangle {
            objectName: "switchKnob"
            x: control.checked ? parent.width - width - Units.px(4) : Units.px(4)
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - Units.px(8)
            height: width
            radius: width / 2
            color: Theme.surface
            border.color: Theme.mutedText
            border.width: 1
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Text {
        rightPadding: control.indicator.width + control.spacing
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        text: control.text
        color: Theme.text
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textBody)
        verticalAlignment: Text.AlignVCenter
    }
}
