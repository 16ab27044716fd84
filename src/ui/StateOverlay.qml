import QtQuick
import Revez.Core as Core

// An overlay brought by one state of a screen or a panel (any StateHolder): made the
// first time the state comes, shown while it lasts and kept (with its members) for the
// next time.
Loader {
    id: overlay

    required property Core.StateHolder logic
    required property string stateName
    // Shown also while this holds, whatever the state (a loading overlay a screen shows
    // by itself).
    property bool alsoWhen: false
    readonly property bool shown: logic !== null && (logic.state === stateName || alsoWhen)

    anchors.fill: parent
    active: false
    visible: shown
    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true
}
