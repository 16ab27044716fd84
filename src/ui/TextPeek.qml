pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// A bubble with the whole of a text that is shown cut, laid over the window near where
// the text stands. Any tap closes it, and so does the time running out.
Item {
    id: peek

    property string text: ""
    // Where the cut text stands, in the window's coordinates.
    property rect anchorRect: Qt.rect(0, 0, 0, 0)

    anchors.fill: parent
    // Above the page and above an open drop-down list.
    z: 1e7

    Accessible.role: Accessible.ToolTip
    Accessible.name: TextCut.whole(text)

    MouseArea {
        anchors.fill: parent
        onPressed: peek.destroy()
    }

    Rectangle {
        id: bubble
        objectName: "peekBubble"
        readonly property real margin: Units.px(Theme.spacing)
        width: Math.min(peek.width - 2 * margin, lblWhole.implicitWidth + 2 * margin)
        height: lblWhole.height + 2 * margin
        x: Math.max(margin, Math.min(peek.anchorRect.x, peek.width - width - margin))
        // Below the text when there is room, else above it.
        y: peek.anchorRect.y + peek.anchorRect.height + height + margin <= peek.height
           ? peek.anchorRect.y + peek.anchorRect.height + margin * 0.5
           : Math.max(margin, peek.anchorRect.y - height - margin * 0.5)
        radius: Units.px(Theme.radius)
        color: Theme.primaryDark

        Text {
            id: lblWhole
            objectName: "lblWhole"
            x: bubble.margin
            y: bubble.margin
            width: Math.min(implicitWidth, peek.width - 4 * bubble.margin)
            text: TextCut.whole(peek.text)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textOnDark
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textBody)
            Accessible.ignored: true
        }
    }

    Timer {
        interval: 6000
        running: true
        onTriggered: peek.destroy()
    }
}
