pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Core as Core

// What every face does for its screen's frame: plays the sliding panel's opening and
// closing slides when the logic asks, reports their start and end, and reports the face's
// settled size in layout units. `panel` is the SlidingPanel it moves; `sized` is the item
// whose size counts.
//
// A screen with a second panel names it by the state that opens it, and the one driver
// moves whichever panel the state asks for, so the list's disabling and enabling follow
// one slide at a time:
//
//     statePanels: ({ "reading": readingPanel })
Item {
    id: driver

    required property Core.Screen logic
    required property SlidingPanel panel
    required property Item sized
    // State name to the panel it opens; every other panel state opens `panel`.
    property var statePanels: ({})
    // The panel the last opening slide moved, which the closing slide moves back.
    property SlidingPanel moving: panel

    visible: false

    function panelFor(state: string): SlidingPanel {
        const own = driver.statePanels[state]
        return own ? own : driver.panel
    }
    function _open() {
        const wanted = driver.panelFor(driver.logic.state)
        slideOut.stop()
        if (wanted !== driver.moving) {
            // Another panel was open: it gives way at once.
            slideIn.stop()
            driver.moving.openness = 0
            driver.moving = wanted
        }
        slideIn.restart()
    }

    NumberAnimation {
        id: slideIn
        target: driver.moving
        property: "openness"
        to: 1
        duration: 260
        easing.type: Easing.OutCubic
        onStarted: driver.logic.slideInStarted()
    }
    NumberAnimation {
        id: slideOut
        target: driver.moving
        property: "openness"
        to: 0
        duration: 220
        easing.type: Easing.InCubic
        onFinished: driver.logic.slideOutFinished()
    }

    Connections {
        target: driver.logic
        function onPlaySlideIn() {
            driver._open()
        }
        function onPlaySlideOut() {
            slideIn.stop()
            if (driver.moving.openness <= 0) {
                // Nothing to slide: the panel is closed already.
                slideOut.stop()
                driver.logic.slideOutFinished()
                return
            }
            slideOut.restart()
        }
    }

    function _reportSize() {
        driver.logic.resizeHandler(driver.sized.width / Units.scale, driver.sized.height / Units.scale)
    }
    // A turn changes width and height one after the other: report the settled size once.
    Timer {
        id: sizeSettled
        interval: 0
        onTriggered: driver._reportSize()
    }
    Connections {
        target: driver.sized
        function onWidthChanged() { sizeSettled.restart() }
        function onHeightChanged() { sizeSettled.restart() }
    }

    Component.onCompleted: {
        _reportSize()
        if (logic.panelOpen)
            _open()
    }
}
