import QtQuick
import Revez.Core

// The body shared by the alert and confirm overlays: a scrim that swallows every tap,
// and a centred card with the sign, the message and a row of buttons.
Item {
    id: card

    property url pictureSource
    property string detail: ""
    readonly property alias picture: imgAlert
    default property alias buttons: buttonRow.data
    readonly property real rowWidth: content.width
    readonly property real buttonSpacing: Units.px(Theme.spacing)
    // How wide a button may be when `count` of them share the row, and where the one at
    // `index` stands. Plain bindings, so the buttons are in place the moment they show.
    function buttonWidth(count) {
        return Math.min(Units.px(220), (rowWidth - (count - 1) * buttonSpacing) / count)
    }
    function buttonX(index, count) {
        const w = buttonWidth(count)
        return (rowWidth - count * w - (count - 1) * buttonSpacing) / 2 + index * (w + buttonSpacing)
    }

    Rectangle {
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
        height: content.implicitHeight + 2 * Units.px(Theme.margin)
        radius: Units.px(Theme.radius * 1.6)
        color: Theme.surface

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
                height: Math.min(lblDetail.implicitHeight, card.height * 0.45)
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
                    color: Theme.text
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textBody)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.15
                }
            }

            Item {
                id: buttonRow
                width: parent.width
                height: childrenRect.height
            }
        }
    }
}
