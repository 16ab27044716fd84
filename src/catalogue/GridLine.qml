pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// One line of the product grid, a row's cells or the header's captions, placed by the
// grid's layout: columns at their places, and a run of cells that follow one another at
// their own widths, parted by dots and cut at the end (the second band of a narrow
// screen, where columns would cut every value short). Seven plain cells, no repeater:
// a line is made for every row that scrolls into view.
Item {
    id: line

    property var texts: []
    // { x, y, width, height, numeric, run, dot, lines } per column; y and height are shares
    // of the line's height, the cells of the run share its x and width, and all but its
    // first have a dot before them.
    property var layout: []
    property bool header: false
    readonly property real gap: Units.px(Theme.spacing / 2)
    readonly property var cells: [c0, c1, c2, c3, c4, c5, c6]

    // Where a cell of the run starts: after the run's cells before it, each with its dot.
    function _runX(column) {
        let x = layout[column].x
        for (let i = 0; i < column; ++i) {
            if (layout[i].run)
                x += cells[i].implicitWidth + gap
        }
        return x
    }

    component Cell: Text {
        id: cell
        required property int column
        readonly property var place: line.layout[column] ?? { x: 0, y: 0, width: 0, height: 1, lines: 1 }
        readonly property bool lower: place.y > 0
        readonly property string value: line.texts[column] !== undefined ? String(line.texts[column]) : ""
        readonly property real start: place.run ? line._runX(column) : place.x
        objectName: (line.header ? "lblColumn" : "cell") + column
        x: start
        y: place.y * line.height
        width: place.run ? Math.max(0, Math.min(implicitWidth, place.x + place.width - start)) : place.width
        height: place.height * line.height
        // A run's cells after the first carry their dot before them.
        text: place.dot ? "·  " + value : value
        textFormat: Text.PlainText
        color: line.header ? Theme.primary : cell.lower ? Theme.mutedText : Theme.text
        // The code and the price stand out.
        font.family: line.header || column === 0 || place.numeric ? Theme.titleFont : Theme.bodyFont
        font.bold: line.header || column === 0 || place.numeric
        font.pixelSize: Units.px(line.header || cell.lower ? Theme.textSmall : Theme.textBody)
        horizontalAlignment: place.numeric ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        rightPadding: place.numeric || place.run ? 0 : line.gap
        elide: Text.ElideRight
        wrapMode: !line.header && place.lines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: line.header ? 1 : place.lines
        Accessible.role: line.header ? Accessible.ColumnHeader : Accessible.Cell
        Accessible.name: value
    }

    Cell { id: c0; column: 0 }
    Cell { id: c1; column: 1 }
    Cell { id: c2; column: 2 }
    Cell { id: c3; column: 3 }
    Cell { id: c4; column: 4 }
    Cell { id: c5; column: 5 }
    Cell { id: c6; column: 6 }
}
