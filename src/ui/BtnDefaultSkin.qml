pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Revez.Core

// The text button: a filled rectangle with its label. Pressed, fill and label both turn
// light grey; disabled, the whole button is faint; hovering changes nothing. The label is
// never cut: a long one shrinks down to a minimum size, then wraps, and the button grows
// to hold it. Enter and Return press it like Space.
T.Button {
    id: control

    property color fillColor: Theme.primary
    property color labelColor: Theme.labelOn(fillColor)
    // Said after the name; a disabled button adds that it is unavailable.
    property string accessibleDescription: ""
    readonly property Item labelDisplay: contentItem
    readonly property string skinState: !enabled ? "disabled" : down ? "down" : hovered ? "over" : "up"
    // The narrowest the button can be with no word of its label broken at the smallest
    // size: a row of buttons that cannot give each this much stacks them instead.
    readonly property real minimumWidth: Math.ceil(_widestWord) + leftPadding + rightPadding + 2
    readonly property real naturalWidth: Math.ceil(_fullTextWidth) + leftPadding + rightPadding + 2
    // Keyboard focus that the user can see: from Tab, or moved here by the form (Enter in
    // the last field), but not from a tap.
    readonly property bool showsFocus: activeFocus && focusReason !== Qt.MouseFocusReason

    implicitWidth: Math.max(Units.px(160), naturalWidth)
    implicitHeight: Math.max(Units.px(Theme.buttonHeight), implicitContentHeight + Units.px(Theme.spacing) * 2)
    leftPadding: Units.px(Theme.spacing)
    rightPadding: Units.px(Theme.spacing)
    topPadding: Units.px(Theme.spacing) * 0.5
    bottomPadding: Units.px(Theme.spacing) * 0.5
    opacity: enabled ? 1 : Theme.disabledOpacity

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: enabled ? accessibleDescription
                                     : (accessibleDescription !== "" ? accessibleDescription + ", " : "") + "unavailable"
    // The accessibility press action does nothing in 6.4 unless routed by hand; a disabled
    // button (or one under an overlay) ignores it.
    Accessible.onPressAction: if (control.enabled) control.clicked()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (control.enabled)
                control.clicked()
        }
    }

    FontMetrics {
        id: fullMetrics
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textBody)
    }
    FontMetrics {
        id: minMetrics
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textButtonMin)
    }
    // (Reading the metrics' font makes these follow it: the calls alone would not.)
    readonly property real _fullTextWidth: fullMetrics.font.pixelSize > 0 ? fullMetrics.advanceWidth(text) : 0
    // The widest word at the smallest size: narrower than that, the label would have to
    // break inside a word.
    readonly property real _widestWord: {
        let widest = 0
        if (minMetrics.font.pixelSize <= 0)
            return 0
        for (const word of text.split(/\s+/))
            widest = Math.max(widest, minMetrics.advanceWidth(word))
        return widest
    }

    contentItem: Text {
        objectName: "labelDisplay"
        readonly property real room: control.availableWidth
        readonly property real fullSize: Units.px(Theme.textBody)
        readonly property real minSize: Units.px(Theme.textButtonMin)
        text: control.text
        textFormat: Text.PlainText
        color: control.down ? Theme.pressed : control.labelColor
        font.family: Theme.titleFont
        font.bold: true
        // Full size when it fits, else as small as needed down to the minimum; past that
        // the label wraps.
        font.pixelSize: control._fullTextWidth <= room || control._fullTextWidth <= 0
                        ? fullSize
                        : Math.max(minSize, Math.floor(fullSize * room / control._fullTextWidth))
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        Accessible.ignored: true
    }
    background: Rectangle {
        objectName: "fill"
        implicitHeight: Units.px(Theme.buttonHeight)
        radius: Units.px(Theme.radius)
        color: control.down ? Theme.pressed : control.fillColor

        FocusRing {
            objectName: "focusRing"
            target: control
            visible: control.showsFocus
        }
    }
}
