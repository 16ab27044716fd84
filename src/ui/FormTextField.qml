pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Revez.Core

// The app's text input: a white field with a rounded border that turns navy (and
// thicker) with the focus. Its caption stands inside while the field is empty and moves
// up, small, once something is typed, so that a filled field still says what it holds.
// `accessibleName` names it for screen readers.
//
// Screen readers see the field through a stand-in item: the text field itself drops its
// name in password mode and would read a password out in clear; the stand-in keeps the
// name, gives only the masked text, and says the text is hidden.
T.TextField {
    id: control

    property string accessibleName: placeholderText
    property string accessibleDescription: ""
    readonly property bool filled: text.length > 0 || preeditText.length > 0
    readonly property Item accessibleItem: a11yNode
    // A screen reader's press on the field: it takes the focus unless the holder says
    // otherwise (a field that opens a picker on a press).
    property bool pressFocuses: true
    signal pressAction()
    readonly property real _captionSize: Units.px(Theme.textSmall * 0.8)

    implicitWidth: Units.px(480)
    implicitHeight: Units.px(Theme.buttonHeight)
    leftPadding: Units.px(Theme.spacing)
    rightPadding: Units.px(Theme.spacing)
    // A filled field makes room at the top for its caption.
    topPadding: filled && placeholderText !== "" ? _captionSize + Units.px(6) : 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.bodyFont
    font.pixelSize: Units.px(Theme.textBody)
    // A field out of use stays readable (a button fades; a field's text is data): a
    // greyed box with the muted text colour.
    color: enabled ? Theme.text : Theme.mutedText
    selectionColor: Theme.primary
    selectedTextColor: Theme.textOnDark
    placeholderTextColor: Theme.mutedText

    Accessible.ignored: true

    Item {
        id: a11yNode
        objectName: control.objectName !== "" ? control.objectName + "Accessible" : "fieldAccessible"
        anchors.fill: parent
        // What the text interface reads: never a password in clear.
        readonly property string text: control.echoMode === TextInput.Normal ? control.text : control.displayText
        Accessible.role: Accessible.EditableText
        Accessible.name: control.accessibleName
        // Qt 6.4 drops the name of an item marked as a password edit, so a masked field
        // says so in its description instead.
        Accessible.description: control.accessibleDescription !== "" ? control.accessibleDescription
                                : control.echoMode === TextInput.Normal ? "" : "hidden text"
        Accessible.focusable: true
        Accessible.focused: control.activeFocus
        Accessible.editable: !control.readOnly
        // Focus asked of the stand-in goes to the field, if it may have it.
        onActiveFocusChanged: if (activeFocus && control.enabled) control.forceActiveFocus()
        Accessible.onPressAction: {
            control.pressAction()
            if (control.pressFocuses && control.enabled)
                control.forceActiveFocus()
        }
    }

    // The Templates field draws no caption of its own.
    Text {
        objectName: "placeholder"
        x: control.leftPadding
        y: control.filled ? Units.px(6) : 0
        width: control.width - control.leftPadding - control.rightPadding
        height: control.filled ? control._captionSize * 1.4 : control.height
        visible: control.placeholderText !== ""
        verticalAlignment: Text.AlignVCenter
        text: control.placeholderText
        textFormat: Text.PlainText
        color: control.activeFocus && control.filled ? Theme.primaryText : control.placeholderTextColor
        font.family: Theme.bodyFont
        font.pixelSize: control.filled ? control._captionSize : control.font.pixelSize
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    background: Rectangle {
        implicitHeight: Units.px(Theme.buttonHeight)
        radius: Units.px(Theme.radius)
        color: control.enabled ? Theme.surface : Theme.secondaryFill
        border.color: control.activeFocus ? Theme.focusRing : Theme.separator
        border.width: control.activeFocus ? Math.max(2, Units.px(Theme.focusRingWidth) * 0.75)
                                          : Math.max(1, Units.px(2))
    }
}
