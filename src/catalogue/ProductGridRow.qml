pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// A product in the grid: its seven cells placed by the grid's layout (one band on a wide
// screen, two on a narrow one). A screen reader finds the row by its code and
// description, and every cell under it by its text.
ListRow {
    id: row

    required property int index
    required property var cells
    required property string rowName
    // From the grid: { x, y, width, height, numeric } per column, in column order; y and
    // height are shares of the row's height.
    property var layout: []

    objectName: "productRow" + index
    accessibleName: rowName

    Repeater {
        model: row.layout.length
        delegate: Text {
            id: cell
            required property int index
            readonly property var place: row.layout[cell.index]
            objectName: "cell" + cell.index
            x: cell.place.x
            y: cell.place.y * row.contentArea.height
            width: cell.place.width
            height: row.contentArea.height * cell.place.height
            text: row.cells[cell.index] !== undefined ? row.cells[cell.index] : ""
            textFormat: Text.PlainText
            color: cell.place.y > 0 ? Theme.mutedText : Theme.text
            // The code and the price stand out.
            font.family: cell.index === 0 || cell.place.numeric ? Theme.titleFont : Theme.bodyFont
            font.bold: cell.index === 0 || cell.place.numeric
            font.pixelSize: Units.px(cell.place.y > 0 ? Theme.textSmall : Theme.textBody)
            horizontalAlignment: cell.place.numeric ? Text.AlignRight : Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            rightPadding: cell.place.numeric ? 0 : Units.px(Theme.spacing / 2)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Cell
            Accessible.name: text
        }
    }
}
