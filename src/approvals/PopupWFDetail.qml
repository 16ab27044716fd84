pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// The lines of a workflow document, on a card over the whole screen (the screen beneath
// shows faintly through the scrim): description, quantity and amount per line. The rows
// are built once, from the lines held when the popup is made.
Logic.PopupWFDetailBase {
    id: popup

    readonly property alias grpDataDetail: area
    // The card, drawn opaque beneath the popup by its StateOverlay: only the scrim around
    // it lets the screen beneath show faintly.
    readonly property var solidAreas: [card]
    readonly property real lineHeight: Units.px(72)
    // Qty and Amount: one size on every line, the body size unless the longest figure
    // would not stand whole in its cell at it.
    readonly property real figureSize: {
        const room = area.width * 0.95 * 0.25 - Units.px(5)
        const widest = widestText.implicitWidth
        const body = Units.px(Theme.textBody)
        return widest <= room || widest <= 0 ? body : Math.max(Units.px(9), Math.floor(body * room / widest))
    }
    // The longest figure laid out as a cell lays it out, at the body size, to measure it.
    Text {
        id: widestText
        visible: false
        text: popup.widestFigure + "0"
        textFormat: Text.PlainText
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textBody)
        Accessible.ignored: true
    }

    signal close()

    anchors.fill: parent
    opacity: 0.9

    Accessible.role: Accessible.Dialog
    Accessible.name: "Lines"

    Rectangle {
        objectName: "scrim"
        anchors.fill: parent
        color: Theme.scrim
    }
    // Nothing beneath the popup may be used while it shows.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }

    // A card as wide as a readable column, as high as its lines need, within the screen.
    Rectangle {
        id: card
        objectName: "card"
        readonly property real room: popup.height - 2 * Units.px(Theme.margin)
        readonly property real chrome: heading.height + btnClose.height + 2.5 * Units.px(Theme.margin)
        readonly property real linesHeight: popup.rows.count > 0
                                            ? Math.max(popup.rows.count * popup.lineHeight, area.contentHeight)
                                            : Units.px(Theme.buttonHeight * 2)
        anchors.centerIn: parent
        width: Math.min(popup.width - 2 * Units.px(Theme.margin), Units.px(Theme.columnWidth))
        height: Math.min(room, chrome + linesHeight)
        radius: Units.px(Theme.radius * 1.6)
        color: Theme.surface
        clip: true

        // A heading band with the column captions.
        Rectangle {
            id: heading
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: Units.px(80) + captions.height
            color: Theme.primary

            Text {
                anchors.left: parent.left
                anchors.leftMargin: Units.px(Theme.margin)
                anchors.right: parent.right
                anchors.rightMargin: Units.px(Theme.margin)
                anchors.top: parent.top
                height: Units.px(80)
                verticalAlignment: Text.AlignVCenter
                text: "Document lines"
                color: Theme.textOnDark
                font.family: Theme.titleFont
                font.bold: true
                font.pixelSize: Units.px(Theme.textTitle)
                elide: Text.ElideRight
            }
            Row {
                id: captions
                readonly property real cells: width - 2 * spacing
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: area.width * 0.95
                height: Units.px(48)
                spacing: Units.px(5)
                Repeater {
                    model: [{ t: "Description", w: 0.60, a: Text.AlignLeft },
                            { t: "Qty", w: 0.15, a: Text.AlignHCenter },
                            { t: "Amount", w: 0.25, a: Text.AlignRight }]
                    delegate: Text {
                        required property var modelData
                        width: captions.cells * modelData.w
                        height: captions.height
                        horizontalAlignment: modelData.a
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.t
                        color: Theme.textOnDark
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        // On a small phone a caption shrinks to its column, as the figures do.
                        objectName: "caption" + modelData.t
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Units.px(12)
                        elide: Text.ElideRight
                    }
                }
            }
        }

        Text {
            anchors.centerIn: area
            width: area.width
            visible: popup.rows.count === 0
            text: "This document has no lines."
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textBody)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        // Lines are made as they scroll into view, so a long document costs one screenful.
        ListView {
            id: area
            objectName: "GrpDataDetail"
            anchors.top: heading.bottom
            anchors.topMargin: Units.px(Theme.margin) / 2
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: btnClose.top
            anchors.leftMargin: Units.px(Theme.margin)
            anchors.rightMargin: Units.px(Theme.margin)
            anchors.bottomMargin: Units.px(Theme.margin)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: popup.rows
            // The first screenful of lines is there as the popup shows.
            Component.onCompleted: forceLayout()

            Accessible.role: Accessible.Table
            Accessible.name: "Document lines"

            // A line grows to hold its whole description; Qty and Amount keep one size on
            // every line.
            delegate: Item {
                id: lineItem

                required property int index
                required property string description
                required property string quantity
                required property string amount

                width: area.width
                height: Math.max(popup.lineHeight, lblDescription.implicitHeight + Units.px(Theme.spacing))
                Accessible.role: Accessible.Row
                Accessible.name: lineItem.description

                // A hairline between lines.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: Math.max(1, Units.px(1))
                    color: Theme.separator
                }

                Row {
                    id: line

                    readonly property real cells: width - 2 * spacing

                    objectName: "lineRow" + lineItem.index
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width * 0.95
                    height: parent.height
                    spacing: Units.px(5)

                    Text {
                        id: lblDescription
                        objectName: "lblDescription"
                        width: line.cells * 0.60
                        // A code joined to its name may break after its colon rather than
                        // inside a word; a screen reader hears the text as it came.
                        text: lineItem.description.replace(":", ":\u200B")
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textBody)
                        height: line.height
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        Accessible.role: Accessible.Cell
                        Accessible.name: lineItem.description
                    }
                    Text {
                        objectName: "lblQuantity"
                        width: line.cells * 0.15
                        text: lineItem.quantity
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: popup.figureSize
                        height: line.height
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.Cell
                        Accessible.name: lineItem.quantity
                    }
                    Text {
                        objectName: "lblAmount"
                        width: line.cells * 0.25
                        text: lineItem.amount
                        horizontalAlignment: Text.AlignRight
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: popup.figureSize
                        height: line.height
                        verticalAlignment: Text.AlignVCenter
                        Accessible.role: Accessible.Cell
                        Accessible.name: lineItem.amount
                    }
                }
            }
        }

        BtnDefaultSkin {
            id: btnClose
            objectName: "BtnClose"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Units.px(Theme.margin)
            width: Math.min(card.width - 2 * Units.px(Theme.margin), Math.max(implicitWidth, Units.px(220)))
            text: "Close"
            onClicked: popup.close()
        }
        ScrollHint {
            objectName: "linesScrollHint"
            flickable: area
        }
    }
}
