pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Core as Core

// Pull-to-refresh for a list screen's list: a drag down past the top of the list, let go
// far enough, asks the logic to fetch the list again (refreshHandler). While the list is
// fetched again, a small spinner turns at the top of the list instead of the loading
// overlay covering the screen. It lies over the list's top edge and takes no taps.
//
// The list lets a drag go past its top without its rows following (DragOverBounds with
// StopAtBounds movement); the distance dragged is its overshoot.
Item {
    id: pull

    required property ListView list
    required property Core.ListScreen logic
    // How far past the top a drag must go before letting go refreshes.
    readonly property real threshold: Units.px(140)
    readonly property real pulled: Math.max(0, -list.verticalOvershoot)
    // Set while the drag has gone far enough; a drag back up under the mark disarms it.
    property bool armed: false
    readonly property bool refreshing: logic ? logic.refreshing : false

    anchors.left: list.left
    anchors.right: list.right
    anchors.top: list.top
    height: Units.px(Theme.touchTarget)
    z: 1

    Connections {
        target: pull.list
        function onVerticalOvershootChanged() {
            if (pull.list.dragging)
                pull.armed = pull.pulled >= pull.threshold
        }
        function onDraggingChanged() {
            if (pull.list.dragging)
                return
            const go = pull.armed
            pull.armed = false
            if (go && pull.logic)
                pull.logic.refreshHandler()
        }
    }

    // The badge follows the finger down, then holds at the top while the list is fetched.
    Rectangle {
        id: badge
        objectName: "pullBadge"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.px(64)
        height: width
        radius: width / 2
        color: Theme.surface
        border.color: Theme.separator
        border.width: Math.max(1, Units.px(2))
        visible: pull.refreshing || pull.pulled > 0
        y: pull.refreshing ? Units.px(8)
                           : Math.min(pull.pulled, pull.threshold) * 0.5 - height * 0.5
        opacity: pull.refreshing ? 1 : Math.min(1, pull.pulled / pull.threshold)

        Image {
            id: spinner
            objectName: "pullSpinner"
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            source: Theme.images + "IconLoadingBig.png"
            smooth: true
            mipmap: true
            // Turning by the drag until it refreshes; then on its own.
            rotation: pull.refreshing ? spinAngle : 360 * Math.min(1, pull.pulled / pull.threshold)
            property real spinAngle: 0
            Accessible.ignored: true
        }
        NumberAnimation {
            target: spinner
            property: "spinAngle"
            running: pull.refreshing && pull.visible
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 900
        }
    }

    // What a screen reader hears while the list is fetched again.
    Item {
        objectName: "refreshIndicator"
        anchors.fill: badge
        visible: pull.refreshing
        Accessible.role: Accessible.Indicator
        Accessible.name: "Refreshing"
    }
}
