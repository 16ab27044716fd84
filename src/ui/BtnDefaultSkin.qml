import QtQuick
import QtQuick.Templates as T
import Revez.Core

// The text button: a filled rectangle with its label. Pressed, fill and label both turn
// light grey; disabled, the whole button is faint; hovering changes nothing.
T.Button {
    id: control

    property color fillColor: Theme.primary
    property color labelColor: Theme.textOnDark
    readonly property Item labelDisplay: contentItem
    readonly property string skinState: !enabled ? "disabled" : down ? "down" : hovered ? "over" : "up"

    implicitWidth: Math.max(Units.px(160), implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Units.px(Theme.buttonHeight)
    leftPadding: Units.px(Theme.margin)
    rightPadding: Units.px(Theme.margin)
    topPadding: 0
    bottomPadding: 0
    opacity: enabled ? 1 : Theme.disabledOpacity

    Accessible.role: Accessible.Button
    Accessible.name: text
    // The accessibility press action does nothing in 6.4 unless routed by hand.
    Accessible.onPressAction: if (control.enabled) control.clicked()

    contentItem: Text {
        objectName: "labelDisplay"
        text: control.text
        color: control.down ? Theme.pressed : control.labelColor
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textBody)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        objectName: "fill"
        radius: Units.px(Theme.radius)
        color: control.down ? Theme.pressed : control.fillColor
    }
}
