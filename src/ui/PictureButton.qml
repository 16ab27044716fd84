pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Revez.Core

// The common body of the picture skins: the picture fills the button's height, the
// pressed picture shows while held, and a disabled button is faint and silent. The tap
// area reaches past a small picture to at least 48 dp, and a light disc over it shows
// the press.
T.Button {
    id: control

    // Said after the name; a disabled button adds that it is unavailable.
    property string accessibleDescription: ""
    property url upSource
    property url downSource
    readonly property string skinState: !enabled ? "disabled" : down ? "down" : hovered ? "over" : "up"
    readonly property Item tapArea: tapDisc

    implicitWidth: Units.px(Theme.barButton)
    implicitHeight: Units.px(Theme.barButton)
    padding: 0
    focusPolicy: Qt.TabFocus
    opacity: enabled ? 1 : Theme.disabledOpacity
    containmentMask: tapDisc

    Accessible.role: Accessible.Button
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

    contentItem: Image {
        objectName: "imgSkin"
        source: control.down ? control.downSource : control.upSource
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    background: null

    // The tap area, centred on the picture; it also draws the press.
    Rectangle {
        id: tapDisc
        objectName: "tapArea"
        z: -1
        anchors.centerIn: parent
        width: Math.max(control.width, Units.px(Theme.touchTarget))
        height: Math.max(control.height, Units.px(Theme.touchTarget))
        radius: Math.min(width, height) / 2
        color: control.down ? Theme.pressedPicture : "transparent"
    }
    // Around the picture itself, not the wider tap area, so that the ring stays inside
    // the bar and the window's edge.
    FocusRing {
        objectName: "focusRing"
        target: control
        darkBackground: true
        cornerRadius: Math.min(control.width, control.height) / 2
        visible: control.visualFocus
    }
}
