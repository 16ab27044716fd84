pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// A thin bar at the right edge of a Flickable that shows where the view stands in a
// longer content. It shows whenever there is more to scroll to, so that content below the
// fold never hides without a hint; it is brighter while the view moves.
Rectangle {
    id: hint

    required property Flickable flickable

    readonly property bool needed: flickable.contentHeight > flickable.height + 1

    anchors.right: flickable.right
    anchors.rightMargin: Units.px(3)
    // Beside the Flickable, or over it as its own child.
    y: (parent === flickable ? 0 : flickable.y) + flickable.visibleArea.yPosition * flickable.height
    width: Units.px(6)
    height: Math.max(Units.px(24), flickable.visibleArea.heightRatio * flickable.height)
    radius: width / 2
    color: Theme.mutedText
    opacity: !needed ? 0 : flickable.moving ? 0.75 : 0.4
    visible: opacity > 0
    Accessible.ignored: true

    Behavior on opacity {
        NumberAnimation { duration: 150 }
    }
}
