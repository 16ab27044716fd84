pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Core as Core

// The face of a detail screen (DetailScreen): the frame with back and setting buttons; a
// body that scrolls, with a scroll indicator, holding a lead line, what the face puts
// above the rows, the record's captioned rows and whatever the face adds below; and a
// fixed action area at the bottom for the decision buttons, always inside the window (it
// scrolls by itself when it would take more than half of the screen, as in phone
// landscape or size mode "small").
//
//     DetailFace {
//         anchors.fill: parent
//         logic: root.logic
//         lead: root.logic.stateDescription
//         BtnDefaultSkin { text: "Lines"; onClicked: root.logic.linesButtonClickHandler() }
//         actions: [
//             ChoiceButtons { width: parent.width; row1: root.logic.choiceRow1 }
//         ]
//     }
ScreenFrame {
    id: face

    // A line above the rows (a document's state); nothing shows when it is empty.
    property string lead: ""
    // Lines captions up in a column of at least this width without sizing the values.
    property real alignColumn: 0
    // Items above the rows (a product's picture), in the scrolling body; beside them, at
    // their own width, when `aboveBeside` (a wide screen).
    property alias above: aboveColumn.data
    property bool aboveBeside: false
    // Items below the rows, in the scrolling body.
    default property alias body: extra.data
    // The decision buttons, in the fixed area at the bottom.
    property alias actions: actionColumn.data
    readonly property Flickable header: grpHeader
    readonly property DetailRows detailRows: rows
    readonly property Core.DetailScreen detailLogic: logic as Core.DetailScreen
    // What the face holds decides the layout, never an item's visibility: a page under an
    // overlay is hidden and drawn from a picture, and would otherwise lose its layout.
    readonly property bool _hasActions: actionColumn.children.length > 0
    readonly property bool _hasAbove: aboveColumn.children.length > 0

    back_show: true
    setting_show: true

    content: [
        FormFlickable {
            id: grpHeader
            objectName: "GrpHeader"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: face._hasActions ? actionArea.top : parent.bottom
            anchors.margins: Units.px(Theme.margin)
            hintMargin: Units.px(Theme.margin)
            contentHeight: bodyColumn.implicitHeight

            Column {
                id: bodyColumn
                width: grpHeader.width
                spacing: Units.px(Theme.margin)

                Text {
                    objectName: "lblStateDesc"
                    width: parent.width
                    visible: text.length > 0
                    text: face.lead
                    textFormat: Text.PlainText
                    color: Theme.primaryText
                    font.family: Theme.titleFont
                    font.bold: true
                    font.pixelSize: Units.px(Theme.textBody)
                    wrapMode: Text.Wrap
                }
                Grid {
                    id: aboveAndRows
                    width: parent.width
                    columns: face.aboveBeside && face._hasAbove ? 2 : 1
                    columnSpacing: Units.px(Theme.margin)
                    rowSpacing: Units.px(Theme.margin)

                    Column {
                        id: aboveColumn
                        width: aboveAndRows.columns > 1 ? childrenRect.width : aboveAndRows.width
                        visible: face._hasAbove
                        spacing: Units.px(Theme.margin)
                    }
                    DetailRows {
                        id: rows
                        objectName: "GrpRows"
                        width: aboveAndRows.columns > 1
                               ? aboveAndRows.width - aboveColumn.width - aboveAndRows.columnSpacing
                               : aboveAndRows.width
                        visible: rows.rows.length > 0
                        rows: face.detailLogic ? face.detailLogic.rows : []
                        captionWidth: face.detailLogic ? Units.px(face.detailLogic.valueInset) : 0
                        alignColumn: face.alignColumn
                    }
                }
                Column {
                    id: extra
                    width: parent.width
                    spacing: Units.px(Theme.margin)
                }
            }
        },
        Rectangle {
            id: actionArea
            objectName: "GrpActions"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            // Shown when the face gives actions: a test of their height would hide them for
            // good, since hidden buttons take no room.
            visible: face._hasActions
            height: Math.min(actionColumn.implicitHeight + 2 * Units.px(Theme.spacing),
                             parent.height * Theme.actionAreaShare)
            color: Theme.surface

            Rectangle {
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: Math.max(1, Units.px(2))
                color: Theme.separator
            }
            Flickable {
                id: actionFlick
                objectName: "GrpActionsScroll"
                anchors.fill: parent
                anchors.leftMargin: Units.px(Theme.margin)
                anchors.rightMargin: Units.px(Theme.margin)
                anchors.topMargin: Units.px(Theme.spacing)
                anchors.bottomMargin: Units.px(Theme.spacing)
                contentWidth: width
                contentHeight: actionColumn.implicitHeight
                interactive: contentHeight > height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollIndicator.vertical: ScrollIndicator { }

                Column {
                    id: actionColumn
                    width: actionFlick.width
                    spacing: Units.px(Theme.spacing)
                }
            }
        }
    ]
}
