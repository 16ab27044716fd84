pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// Captioned rows of a detail screen, as the logic lists them ({ name, caption, value,
// sized }). A sized value takes the width left of the caption column; the others keep
// the width of their text, up to the edge of the area.
Column {
    id: rowsView

    property var rows: []
    // The caption column in pixels; 0 lets each caption take its own width.
    property real captionWidth: 0
    // Lines captions up in a column of at least this width without sizing the values.
    property real alignColumn: 0

    spacing: Units.px(Theme.spacing * 0.75)

    Repeater {
        model: rowsView.rows

        delegate: Item {
            id: line

            required property var modelData

            width: rowsView.width
            height: Math.max(lblCaption.implicitHeight, valueColumn.implicitHeight)

            Text {
                id: lblCaption
                objectName: line.modelData.name + "Caption"
                width: rowsView.captionWidth > 0 ? rowsView.captionWidth
                                                 : Math.max(implicitWidth, rowsView.alignColumn)
                text: line.modelData.caption
                textFormat: Text.PlainText
                color: Theme.mutedText
                font.family: Theme.titleFont
                font.bold: true
                font.pixelSize: Units.px(Theme.textSmall)
                rightPadding: Units.px(Theme.spacing)
                // A long caption shrinks to its column before it is cut.
                fontSizeMode: rowsView.captionWidth > 0 ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: Units.px(14)
                elide: Text.ElideRight
            }
            // A long value is laid out in pieces, each at once; the first is the value's
            // own item, the screen reader's stop for the whole.
            Column {
                id: valueColumn
                readonly property var pieces: TextCut.pieces(line.modelData.value)
                anchors.left: lblCaption.right
                width: line.modelData.sized
                       ? rowsView.width - rowsView.captionWidth
                       : Math.min(lblValue.implicitWidth, rowsView.width - lblCaption.width)

                Text {
                    id: lblValue
                    objectName: line.modelData.name
                    width: parent.width
                    text: valueColumn.pieces.length > 0 ? valueColumn.pieces[0] : ""
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textSmall)
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: line.modelData.caption + " " + line.modelData.value
                }
                Repeater {
                    model: Math.max(0, valueColumn.pieces.length - 1)
                    delegate: Text {
                        required property int index
                        width: valueColumn.width
                        text: valueColumn.pieces[index + 1]
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
