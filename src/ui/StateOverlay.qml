import QtQuick
import Revez.Core as Core

// An overlay brought by one state of a screen or a panel (any StateHolder): made the
// first time the state comes, shown while it lasts and kept (with its members) for the
// next time. While it shows it holds the keyboard focus (its own `takeFocus()` picks the
// control), so that keys never reach the page beneath.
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
    onShownChanged: {
        if (shown)
            active = true
        focusSoon.restart()
    }
    onLoaded: focusSoon.restart()

    // Once the overlay's own bindings (its visibility) have followed.
    Timer {
        id: focusSoon
        interval: 0
        onTriggered: overlay._focusItem()
    }
    Component.onCompleted: if (shown) active = true

    // The focus stays inside while the overlay shows: whatever pulls it away (a screen
    // reader focusing something beneath) gives it back.
    Connections {
        target: overlay.shown ? overlay.Window.window : null
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            const window = overlay.Window.window
            const focused = window ? window.activeFocusItem : null
            for (let it = focused; it; it = it.parent) {
                if (it === overlay)
                    return
            }
            overlay._focusItem()
        }
    }

    function _focusItem() {
        if (!shown || !item)
            return
        const own = item["takeFocus"]
        if (typeof own === "function")
            own.call(item)
        else
            item.forceActiveFocus()
    }
}
