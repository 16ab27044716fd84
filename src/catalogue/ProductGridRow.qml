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
            readonly property var place: row.layout[index]
            objectName: "cell" + index
            x: place.x
            y: place.y * row.contentArea.height
            width: place.width
            height: row.contentArea.height * place.height
            text: row.cells[index] !== undefined ? row.cells[index] : ""
            textFormat: Text.PlainText
            color: place.y > 0 ? Theme.mutedText : Theme.text
            // The code and the price stand out.
            font.family: index === 0 || place.numeric ? Theme.titleFont : Theme.bodyFont
            font.bold: index === 0 || place.numeric
            font.pixelSize: Units.px(place.y > 0 ? Theme.textSmall : Theme.textBody)
            horizontalAlignment: place.numeric ? Text.AlignRight : Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            rightPadding: place.numeric ? 0 : Units.px(Theme.spacing / 2)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Cell
            Accessible.name: text
        }
    }
}
