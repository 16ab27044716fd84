pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// The ring drawn around the control that has the keyboard focus, just outside its edge.
Rectangle {
    id: ring

    property Item target: parent
    property bool darkBackground: false
    property real cornerRadius: Units.px(Theme.radius)

    readonly property real _gap: Units.px(Theme.focusRingWidth)

    x: -_gap
    y: -_gap
    width: target ? target.width + 2 * _gap : 0
    height: target ? target.height + 2 * _gap : 0
    radius: cornerRadius + _gap
    color: "transparent"
    border.color: darkBackground ? Theme.focusRingOnDark : Theme.focusRing
    border.width: Math.max(2, Units.px(Theme.focusRingWidth) * 0.75)
    Accessible.ignored: true
}
