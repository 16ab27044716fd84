pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// The body shared by the alert and confirm overlays: a solid scrim over the whole screen
// that swallows every tap, and a centred card with the sign, the message (always plain
// text) and a row of buttons. With the overlay drawn at its 85 % opacity the page shows
// only faintly through the scrim, and the card stands out from it.
Item {
    id: card

    property url pictureSource
    property string detail: ""
    readonly property alias picture: imgAlert
    readonly property alias label: lblDetail
    // What must not let the page through (StateOverlay backs it).
    readonly property var solidAreas: [box]
    default property alias buttons: buttonRow.data

    Rectangle {
        objectName: "scrim"
        anchors.fill: parent
        color: Theme.scrim
    }
    // Nothing beneath an overlay may be used while it shows.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        id: box
        objectName: "card"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Units.px(Theme.margin), Units.px(Theme.overlayCardWidth))
        height: Math.min(content.implicitHeight + 2 * Units.px(Theme.margin),
                         parent.height - 2 * Units.px(Theme.margin))
        radius: Units.px(Theme.radius * 1.6)
        color: Theme.surface
        border.color: Theme.separator
        border.width: Math.max(1, Units.px(1))

        Column {
            id: content
            anchors.fill: parent
            anchors.margins: Units.px(Theme.margin)
            spacing: Units.px(Theme.margin)

            Image {
                id: imgAlert
                objectName: "ImgAlert"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Units.px(Theme.overlaySign)
                height: Units.px(Theme.overlaySign)
                source: card.pictureSource
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
                Accessible.ignored: true
            }

            // A long server message scrolls inside the card instead of pushing the
            // buttons off the screen.
            Flickable {
                id: detailArea
                width: parent.width
                height: Math.max(0, Math.min(lblDetail.implicitHeight,
                                             card.height - 4 * Units.px(Theme.margin) - imgAlert.height
                                             - buttonRow.height - 2 * content.spacing))
                contentWidth: width
                contentHeight: lblDetail.implicitHeight
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds

                Text {
                    id: lblDetail
                    objectName: "lblDetail"
                    width: detailArea.width
                    text: card.detail
                    // Server messages are shown as they are, never as markup.
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textBody)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.15
                }
            }

            ButtonRow {
                id: buttonRow
                objectName: "buttonRow"
                width: parent.width
                maxButtonWidth: Units.px(Theme.buttonMaxWidth * 0.62)
            }
        }
    }
}
