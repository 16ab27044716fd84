import QtQuick
import QtQuick.Templates as T
import Revez.Core

// The app's text input: a white field with a rounded border that turns navy with the
// focus, and a caption shown until something is typed. `accessibleName` names it for
// screen readers.
T.TextField {
    id: control

    property string accessibleName: placeholderText

    implicitWidth: Units.px(480)
    implicitHeight: Units.px(Theme.buttonHeight)
    leftPadding: Units.px(Theme.spacing)
    rightPadding: Units.px(Theme.spacing)
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.bodyFont
    font.pixelSize: Units.px(Theme.textBody)
    color: Theme.text
    selectionColor: Theme.primary
    selectedTextColor: Theme.textOnDark
    placeholderTextColor: Theme.mutedText
    opacity: enabled ? 1 : 0.5

    Accessible.role: Accessible.EditableText
    Accessible.name: accessibleName
    Accessible.onPressAction: forceActiveFocus()

    // The Templates field draws no caption of its own.
    Text {
        objectName: "placeholder"
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height
        verticalAlignment: Text.AlignVCenter
        visible: control.text.length === 0 && control.preeditText.length === 0
        text: control.placeholderText
        color: control.placeholderTextColor
        font: control.font
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    background: Rectangle {
        radius: Units.px(Theme.radius)
        color: Theme.surface
        border.color: control.activeFocus ? Theme.primary : Theme.separator
        border.width: Math.max(1, Units.px(2))
    }
}
