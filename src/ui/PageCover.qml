pragma ComponentBehavior: Bound
import QtQuick

// Holds a page that an overlay or a sliding panel can cover. While `covered`, the page
// itself is hidden and disabled and a live picture of it is drawn in its place: it still
// shows (faintly, through whatever covers it), but nothing on it takes the focus, keys or
// accessibility actions, and nothing on it is reported as showing. When it is uncovered
// the keyboard focus goes back to where it was.
Item {
    id: cover

    property bool covered: false
    // How sharp the picture of the covered page is, against the page itself: below 1 for
    // a cover the page only shows faintly through, such as a wait's, whose picture then
    // takes less memory, by the square of the scale (a phone's full-screen picture and its
    // depth buffer are some 17 MB).
    property real pictureScale: 1
    default property alias page: pageItem.data
    readonly property alias pageItem: pageItem

    // The last item on the page that had the active focus, and how it came there: focus
    // given back after an overlay keeps its reason, so a button that was tapped does not
    // wear the keyboard's focus ring once a request it sent is answered.
    property Item _lastFocus: null
    property int _lastReason: Qt.OtherFocusReason

    function _onPage(item) {
        for (let it = item; it; it = it.parent) {
            if (it === pageItem)
                return true
        }
        return false
    }

    Item {
        id: pageItem
        objectName: "coveredPage"
        anchors.fill: parent
        visible: !cover.covered
        enabled: !cover.covered
    }

    ShaderEffectSource {
        objectName: "pageSnapshot"
        anchors.fill: parent
        visible: cover.covered
        sourceItem: cover.covered ? pageItem : null
        // An empty size draws the picture at the page's own.
        textureSize: {
            if (cover.pictureScale >= 1)
                return Qt.size(0, 0)
            // The screen's ratio is not known until the item is on one.
            const ratio = Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
            return Qt.size(Math.ceil(width * cover.pictureScale * ratio),
                           Math.ceil(height * cover.pictureScale * ratio))
        }
        smooth: true
        live: true
        Accessible.ignored: true
    }

    Connections {
        target: cover.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            const item = cover.Window.window ? cover.Window.window.activeFocusItem : null
            if (item && cover._onPage(item)) {
                cover._lastFocus = item
                cover._lastReason = cover._reasonOf(item)
            }
        }
    }

    function _reasonOf(item) {
        // Controls say how they took the focus; other items give none.
        const reason = item.focusReason
        return typeof reason === "number" ? reason : Qt.OtherFocusReason
    }
    function _restoreFocus() {
        if (!covered && _lastFocus && _lastFocus.visible && _lastFocus.enabled && _onPage(_lastFocus))
            _lastFocus.forceActiveFocus(_lastReason)
    }
    // After the page's own bindings have followed.
    onCoveredChanged: if (!covered) restoreSoon.restart()
    Timer {
        id: restoreSoon
        interval: 0
        onTriggered: cover._restoreFocus()
    }
}
