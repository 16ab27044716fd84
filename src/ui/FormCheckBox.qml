pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Revez.Core

// The app's check box: a rounded square, navy with a white tick when checked, beside its
// text, which wraps. Screen readers get a check box with `Accessible.name` (set it) and
// its state; their press or toggle changes it (and tells toggled()) unless it is out of
// use. `indicatorObjectName` names the square for tests.
T.CheckBox {
    id: box

    property string indicatorObjectName: ""

    height: Units.px(Theme.buttonHeight)
    spacing: Units.px(Theme.spacing)
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: if (box.enabled) {
        toggle()
        toggled()
    }
    Accessible.onToggleAction: if (box.enabled) {
        toggle()
        toggled()
    }
    indicator: Rectangle {
        objectName: box.indicatorObjectName
        x: box.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Units.px(Theme.checkBox)
        height: Units.px(Theme.checkBox)
        radius: Units.px(Theme.checkRadius)
        color: box.checked ? Theme.primary : Theme.surface
        border.color: box.visualFocus ? Theme.focusRing
                      : box.checked ? Theme.primary : Theme.mutedText
        border.width: Math.max(1, Units.px(Theme.checkStroke))
        // The tick, drawn as two strokes.
        Item {
            anchors.fill: parent
            visible: box.checked
            Rectangle {
                x: parent.width * 0.20; y: parent.height * 0.50
                width: parent.width * 0.30; height: Math.max(2, Units.px(Theme.checkTick))
                radius: height / 2
                color: Theme.textOnDark
                rotation: 45
                transformOrigin: Item.Left
            }
            Rectangle {
                x: parent.width * 0.38; y: parent.height * 0.70
                width: parent.width * 0.52; height: Math.max(2, Units.px(Theme.checkTick))
                radius: height / 2
                color: Theme.textOnDark
                rotation: -50
                transformOrigin: Item.Left
            }
        }
    }
    contentItem: Text {
        leftPadding: box.indicator.width + box.spacing
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        text: box.text
        color: Theme.text
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textBody)
        verticalAlignment: Text.AlignVCenter
    }
}
