pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Core as Core

// What every face does for its screen's frame: plays the sliding panel's opening and
// closing slides when the logic asks, reports their start and end, and reports the face's
// settled size in layout units. `panel` is the SlidingPanel it moves; `sized` is the item
// whose size counts.
Item {
    id: driver

    required property Core.Screen logic
    required property SlidingPanel panel
    required property Item sized

    visible: false

    NumberAnimation {
        id: slideIn
        target: driver.panel
        property: "openness"
        to: 1
        duration: 260
        easing.type: Easing.OutCubic
        onStarted: driver.logic.slideInStarted()
    }
    NumberAnimation {
        id: slideOut
        target: driver.panel
        property: "openness"
        to: 0
        duration: 220
        easing.type: Easing.InCubic
        onFinished: driver.logic.slideOutFinished()
    }

    Connections {
        target: driver.logic
        function onPlaySlideIn() {
            slideOut.stop()
            slideIn.restart()
        }
        function onPlaySlideOut() {
            slideIn.stop()
            if (driver.panel.openness <= 0) {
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
            slideIn.restart()
    }
}
