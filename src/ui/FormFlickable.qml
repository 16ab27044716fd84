pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// A form or a detail's body that scrolls on a short screen (landscape, a small phone, the
// soft keyboard up): a hint at its right edge says there is more whenever there is, and
// the control that takes the focus (by Tab, Enter or a tap) is brought into view.
Flickable {
    id: flick

    // Room kept above and below a control brought into view.
    property real revealMargin: Units.px(Theme.spacing)
    readonly property alias scrollHint: hint
    // A body that keeps a margin beside it shows the hint in that margin, clear of texts
    // that run to the content's edge.
    property real hintMargin: 0

    contentWidth: width
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    function reveal(item) {
        if (!item || !_holds(item))
            return
        const top = item.mapToItem(flick.contentItem, 0, 0).y - revealMargin
        const bottom = top + item.height + 2 * revealMargin
        if (top < contentY)
            contentY = Math.max(0, top)
        else if (bottom > contentY + height)
            contentY = Math.min(Math.max(0, contentHeight - height), bottom - height)
    }
    function _holds(item) {
        for (let it = item; it; it = it.parent) {
            if (it === flick.contentItem)
                return true
        }
        return false
    }

    Connections {
        target: flick.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            const window = flick.Window.window
            flick.reveal(window ? window.activeFocusItem : null)
        }
    }

    // Over the content, not in it: it stays at the edge while the content moves.
    ScrollHint {
        id: hint
        objectName: flick.objectName !== "" ? flick.objectName + "ScrollHint" : "scrollHint"
        parent: flick.hintMargin > 0 && flick.parent ? flick.parent : flick
        flickable: flick
        // Placed, not anchored: its parent follows hintMargin, and an anchor would not.
        anchors.right: undefined
        x: parent === flick ? flick.width - width - Units.px(3)
                            : flick.x + flick.width + (flick.hintMargin - width) / 2
        visible: opacity > 0 && flick.visible
        z: 1
    }
}
