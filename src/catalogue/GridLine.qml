pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// One line of the product grid, a row's cells or the header's captions, placed by the
// grid's layout: columns at their places, and a run of cells that follow one another at
// their own widths, parted by dots and cut at the end (the second band of a narrow
// screen, where columns would cut every value short). Seven plain cells, no repeater:
// a line is made for every row that scrolls into view. The cells are placed and styled
// by one function when the texts, the layout or the height change, not by a binding per
// property of every cell, which made a line slow to make.
Item {
    id: line

    property var texts: []
    // { x, y, width, height, numeric, run, dot, lines } per column; y and height are shares
    // of the line's height, the cells of the run share its x and width, and all but its
    // first have a dot before them.
    property var layout: []
    property bool header: false
    // The grid's filter: what it matched shows in bold, the cell's text escaped first.
    property RowFinder finder: null
    readonly property string query: finder && !header ? finder.query.trim() : ""
    readonly property real gap: Units.px(Theme.spacing / 2)
    // The height the line needs for its wrapped cells to show whole, each band keeping
    // its share; the row grows to it.
    property real neededHeight: 0

    // Placed once the line is made, not for each of its properties as they are first set.
    property bool _made: false
    onTextsChanged: if (_made) _place()
    onLayoutChanged: if (_made) _place()
    onHeaderChanged: if (_made) _place()
    onQueryChanged: if (_made) _place()
    onHeightChanged: if (_made) _place()
    Component.onCompleted: {
        _made = true
        _place()
    }

    // What each cell shows and how: the look first, then the text, so that a cell lays its
    // text out once; then the run's cells follow one another at their own widths.
    function _place() {
        const cells = [c0, c1, c2, c3, c4, c5, c6]
        // Either may not be there yet while the grid is being made.
        const places = layout ?? []
        const values = texts ?? []
        const small = Units.px(Theme.textSmall)
        const body = Units.px(Theme.textBody)
        let runEnd = -1
        let runX = 0
        let needed = 0
        for (let c = 0; c < cells.length; ++c) {
            const cell = cells[c]
            const place = places[c] ?? { x: 0, y: 0, width: 0, height: 1, numeric: false,
                                         run: false, dot: false, lines: 1 }
            const lower = place.y > 0
            const strong = header || c === 0 || place.numeric
            const value = values[c] !== undefined ? String(values[c]) : ""
            cell.color = header ? Theme.primary : lower ? Theme.mutedText : Theme.text
            // The code and the price stand out.
            cell.font.family = strong ? Theme.titleFont : Theme.bodyFont
            cell.font.bold = strong
            cell.font.pixelSize = header || lower ? small : body
            cell.horizontalAlignment = place.numeric ? Text.AlignRight : Text.AlignLeft
            cell.rightPadding = place.numeric || place.run ? 0 : gap
            cell.wrapMode = !header && place.lines > 1 ? Text.Wrap : Text.NoWrap
            cell.maximumLineCount = header ? 1 : place.lines
            cell.y = place.y * height
            cell.height = place.height * height
            cell.value = value
            // A run's cells after the first carry their dot before them.
            const shown = line.query === "" ? value : line.finder.marked(value, line.query)
            cell.textFormat = line.query !== "" ? Text.StyledText : Text.PlainText
            cell.text = place.dot ? "·  " + shown : shown
            if (!place.run) {
                cell.x = place.x
                cell.width = place.width
                if (place.lines > 1 && place.height > 0)
                    needed = Math.max(needed, (cell.implicitHeight + gap) / place.height)
                continue
            }
            if (runEnd < 0) {
                runEnd = place.x + place.width
                runX = place.x
            }
            cell.x = runX
            cell.width = Math.max(0, Math.min(cell.implicitWidth, runEnd - runX))
            runX += cell.implicitWidth + gap
        }
        neededHeight = needed
    }

    component Cell: Text {
        required property int column
        // The text without the run's dot: what a screen reader says.
        property string value
        objectName: (line.header ? "lblColumn" : "cell") + column
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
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
