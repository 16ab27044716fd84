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
    Accessible.passwordEdit: echoMode === TextInput.Password
    Accessible.onPressAction: forceActiveFocus()

    background: Rectangle {
        radius: Units.px(Theme.radius)
        color: Theme.surface
        border.color: control.activeFocus ? Theme.primary : Theme.separator
        border.width: Math.max(1, Units.px(2))
    }
}
