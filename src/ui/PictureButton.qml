import QtQuick
import QtQuick.Templates as T
import Revez.Core

// The common body of the picture skins: the picture fills the button's height, the
// pressed picture shows while held, and a disabled button is faint and silent.
T.Button {
    id: control

    property url upSource
    property url downSource
    readonly property string skinState: !enabled ? "disabled" : down ? "down" : hovered ? "over" : "up"

    implicitWidth: Units.px(Theme.barButton)
    implicitHeight: Units.px(Theme.barButton)
    padding: 0
    focusPolicy: Qt.NoFocus
    opacity: enabled ? 1 : Theme.disabledOpacity

    Accessible.role: Accessible.Button
    // The accessibility press action does nothing in 6.4 unless routed by hand.
    Accessible.onPressAction: if (control.enabled) control.clicked()

    contentItem: Image {
        objectName: "imgSkin"
        source: control.down ? control.downSource : control.upSource
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    background: null
}
