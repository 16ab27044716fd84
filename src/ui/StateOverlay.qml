import QtQuick
import Revez.Core as Core

// An overlay brought by one state of a screen or a panel (any StateHolder): made the
// first time the state comes, shown while it lasts and kept (with its members) for the
// next time.
Loader {
    id: overlay

    required property Core.StateHolder logic
    required property string stateName
    readonly property bool shown: logic !== null && logic.state === stateName

    anchors.fill: parent
    active: false
    visible: shown
    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true
}
