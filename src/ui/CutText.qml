pragma ComponentBehavior: Bound
import QtQuick

// A text kept to one line and cut with an ellipsis when too long; a press and hold (or a
// tap, with `tapShows`, where a tap does nothing else) shows the whole text in a bubble.
// Server texts are shown as plain text.
Text {
    id: cut

    // Let a tap show the whole text too.
    property bool tapShows: false
    // Press and hold on the text itself; off where the holder handles the hold.
    property bool holdShows: true

    textFormat: Text.PlainText
    maximumLineCount: 1
    elide: Text.ElideRight

    // Shows the whole text when it is cut; returns whether it did.
    function showWhole() {
        if (!truncated)
            return false
        const window = cut.Window.window
        if (!window)
            return false
        const corner = cut.mapToItem(window.contentItem, 0, 0)
        peekComponent.createObject(window.contentItem, {
            text: cut.text,
            anchorRect: Qt.rect(corner.x, corner.y, cut.width, cut.height)
        })
        return true
    }

    Component {
        id: peekComponent
        TextPeek { }
    }

    MouseArea {
        objectName: "peekArea"
        anchors.fill: parent
        enabled: cut.truncated && (cut.holdShows || cut.tapShows)
        onPressAndHold: if (cut.holdShows) cut.showWhole()
        onClicked: if (cut.tapShows) cut.showWhole()
    }
}
