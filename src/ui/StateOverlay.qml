pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core as Core

// An overlay brought by one state of a screen or a panel (any StateHolder): made the
// first time the state comes, shown while it lasts and kept (with its members) for the
// next time. While it shows it holds the keyboard focus (its own `takeFocus()` picks the
// control), so that keys never reach the page beneath. Hidden by what holds it (a face
// still arriving), it takes the focus once it is seen.
//
// The overlay is made with Component.createObject(), which makes it in the context the
// component was written in. Qt 6.4's Loader makes it in a context of its own, which a
// component written in a file with `pragma ComponentBehavior: Bound` refuses ("Cannot
// instantiate bound component outside its creation context"); so faces hand their
// overlays here as inline components and keep the pragma.
FocusScope {
    id: overlay

    required property Core.StateHolder logic
    required property string stateName
    property Component sourceComponent: null
    // Shown also while this holds, whatever the state (a loading overlay a screen shows
    // by itself).
    property bool alsoWhen: false
    readonly property bool shown: logic !== null && (logic.state === stateName || alsoWhen)
    // The overlay once made; null before its state first came.
    readonly property Item item: made
    property Item made: null

    signal loaded()

    anchors.fill: parent
    visible: shown

    // An overlay drawn faint as a whole (the alert's 85 %) would let the page show through
    // its card too, and the page's texts would read through the message. The rectangles it
    // names in `solidAreas` get an opaque backing of their own colour beneath it, so only
    // the scrim around them lets the page through.
    Repeater {
        model: overlay.made ? overlay._solidAreas(overlay.made) : []
        delegate: Rectangle {
            id: backing
            required property Rectangle modelData
            readonly property rect area: overlay._placeOf(modelData, modelData.x, modelData.y, modelData.width,
                                                         modelData.height, overlay.width, overlay.height)
            objectName: "solidBacking"
            x: area.x
            y: area.y
            width: area.width
            height: area.height
            radius: modelData.radius
            color: modelData.color
            visible: modelData.visible
        }
    }
    function _solidAreas(target) {
        const areas = target.solidAreas
        return areas === undefined ? [] : areas
    }
    // Where the area stands in the overlay; the other arguments are what moves it.
    function _placeOf(area, ...moves) {
        return area.mapToItem(overlay, 0, 0, area.width, area.height)
    }

    onShownChanged: {
        if (shown)
            _make()
        focusSoon.restart()
    }
    onVisibleChanged: if (visible) focusSoon.restart()
    onSourceComponentChanged: if (shown) _make()
    Component.onCompleted: if (shown) _make()

    function _make() {
        if (made || !sourceComponent)
            return
        const created = sourceComponent.createObject(overlay) as Item
        if (!created) {
            console.warn("StateOverlay: the overlay of state", stateName, "could not be made:",
                         sourceComponent.errorString())
            return
        }
        created.anchors.fill = overlay
        made = created
        loaded()
        focusSoon.restart()
    }

    // Once the overlay's own bindings (its visibility) have followed.
    Timer {
        id: focusSoon
        interval: 0
        onTriggered: overlay._focusItem()
    }

    // The focus stays inside while the overlay shows: whatever pulls it away (a screen
    // reader focusing something beneath) gives it back.
    Connections {
        target: overlay.shown && overlay.visible ? overlay.Window.window : null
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
        if (shown && visible && made && !_takeFocus(made))
            made.forceActiveFocus()
    }
    // An overlay may pick the control that takes the focus (its own takeFocus()).
    function _takeFocus(target) {
        const own = target.takeFocus
        if (typeof own !== "function")
            return false
        own.call(target)
        return true
    }
}
