pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// A panel that slides in from the right edge over a screen's main area: the setting panel,
// the company editor, a reading panel. `openness` goes from 0 (out of sight) to 1 (fully
// in); a PanelDriver animates it when the logic asks. Taps on the panel stay on it.
//
//     SlidingPanel {
//         id: editor
//         area: grpMain
//         width: Math.min(root.width * 0.88, Units.px(680))
//         Column { ... }
//     }
//     PanelDriver { logic: root.logic; panel: editor; sized: root }
Rectangle {
    id: panel

    // The item whose top and height the panel takes.
    required property Item area
    property real openness: 0
    // Marks a panel among a face's overlays: an open panel covers the main area only, not
    // the bar.
    readonly property bool slidingPanel: true

    y: area.y
    height: area.height
    x: (parent ? parent.width : 0) - width * openness
    visible: openness > 0
    color: Theme.surface
    Accessible.role: Accessible.Pane

    // A soft edge where the panel meets the page.
    Rectangle {
        anchors.right: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Units.px(Theme.panelEdge)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: Theme.panelShadow }
        }
    }
    MouseArea {
        anchors.fill: parent
    }
}
