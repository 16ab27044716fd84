pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// The lines of a workflow document over the whole screen: description, quantity and
// amount per line. The rows are built once, from the lines held when the popup is made.
Logic.PopupWFDetailBase {
    id: popup

    readonly property alias grpDataDetail: area

    signal close()

    anchors.fill: parent
    opacity: 0.9

    Accessible.role: Accessible.Dialog
    Accessible.name: "Lines"

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }
    // Nothing beneath the popup may be used while it shows.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }

    // A heading band with the column captions, where the screen's bar stands.
    Rectangle {
        id: heading
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: Units.px(90) + captions.height
        color: Theme.primary

        Text {
            anchors.left: parent.left
            anchors.leftMargin: Units.px(Theme.margin)
            anchors.top: parent.top
            height: Units.px(90)
            verticalAlignment: Text.AlignVCenter
            text: "Document lines"
            color: Theme.textOnDark
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textTitle)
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
                    color: "#C9D6E3"
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textSmall)
                }
            }
        }
    }

    Text {
        anchors.centerIn: area
        visible: popup.rows.count === 0
        text: "This document has no lines."
        color: Theme.mutedText
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textBody)
    }

    // Lines are made as they scroll into view, so a long document costs one screenful.
    ListView {
        id: area
        objectName: "GrpDataDetail"
        anchors.top: heading.bottom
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

        delegate: Item {
            id: lineItem

            required property int index
            required property string description
            required property string quantity
            required property string amount

            width: area.width
            height: Units.px(72)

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

                // A tap on a line does nothing else: it shows a cut description whole.
                CutText {
                    objectName: "lblDescription"
                    tapShows: true
                    width: line.cells * 0.60
                    text: lineItem.description
                    horizontalAlignment: Text.AlignLeft
                    color: Theme.text
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textBody)
                    height: line.height
                    verticalAlignment: Text.AlignVCenter
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "lblQuantity"
                    width: line.cells * 0.15
                    text: lineItem.quantity
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textBody)
                    height: line.height
                    verticalAlignment: Text.AlignVCenter
                    // Figures shrink to their cell rather than lose digits.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Units.px(12)
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "lblAmount"
                    width: line.cells * 0.25
                    text: lineItem.amount
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textBody)
                    height: line.height
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Units.px(12)
                    maximumLineCount: 1
                    elide: Text.ElideLeft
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
        width: Math.max(implicitWidth, Units.px(220))
        text: "Close"
        onClicked: popup.close()
    }
}
