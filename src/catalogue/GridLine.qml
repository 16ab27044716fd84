pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// One line of the product grid, a row's cells or the header's captions, placed by the
// grid's layout: columns at their places, and a run of cells that follow one another at
// their own widths, parted by dots and cut at the end (the second band of a narrow
// screen, where columns would cut every value short).
Item {
    id: line

    property var texts: []
    // { x, y, width, height, numeric, run, lines } per column; y and height are shares of
    // the line's height, and the cells of the run share its x and width.
    property var layout: []
    property bool header: false
    readonly property var columnCells: line._cells(false)
    readonly property var runCells: line._cells(true)

    function _cells(run) {
        const out = []
        for (let i = 0; i < layout.length; ++i) {
            if (Boolean(layout[i].run) === run)
                out.push(i)
        }
        return out
    }
    function _text(column) {
        return texts[column] !== undefined ? String(texts[column]) : ""
    }

    component Cell: Text {
        id: cell
        required property int column
        readonly property var place: line.layout[column]
        readonly property bool lower: place.y > 0
        objectName: (line.header ? "lblColumn" : "cell") + column
        text: line._text(column)
        textFormat: Text.PlainText
        color: line.header ? Theme.primary : cell.lower ? Theme.mutedText : Theme.text
        // The code and the price stand out.
        font.family: line.header || column === 0 || place.numeric ? Theme.titleFont : Theme.bodyFont
        font.bold: line.header || column === 0 || place.numeric
        font.pixelSize: Units.px(line.header || cell.lower ? Theme.textSmall : Theme.textBody)
        horizontalAlignment: place.numeric ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        wrapMode: !line.header && place.lines > 1 ? Text.Wrap : Text.NoWrap
        maximumLineCount: line.header ? 1 : place.lines
        Accessible.role: line.header ? Accessible.ColumnHeader : Accessible.Cell
        Accessible.name: text
    }

    Repeater {
        model: line.columnCells
        delegate: Cell {
            id: columnCell
            required property int modelData
            column: modelData
            x: columnCell.place.x
            y: columnCell.place.y * line.height
            width: columnCell.place.width
            height: columnCell.place.height * line.height
            rightPadding: columnCell.place.numeric ? 0 : Units.px(Theme.spacing / 2)
        }
    }

    Row {
        id: run
        readonly property var place: line.runCells.length > 0 ? line.layout[line.runCells[0]] : null
        visible: place !== null
        x: place ? place.x : 0
        y: place ? place.y * line.height : 0
        width: place ? place.width : 0
        height: place ? place.height * line.height : 0
        clip: true
        spacing: Units.px(Theme.spacing / 2)

        Repeater {
            model: line.runCells
            delegate: Row {
                id: piece
                required property int index
                required property int modelData
                height: run.height
                spacing: run.spacing

                Text {
                    id: dot
                    visible: piece.index > 0
                    height: piece.height
                    text: "·"
                    color: Theme.mutedText
                    font.pixelSize: Units.px(Theme.textSmall)
                    verticalAlignment: Text.AlignVCenter
                    Accessible.ignored: true
                }
                Cell {
                    column: piece.modelData
                    height: piece.height
                    // As wide as its text, cut where the run ends.
                    width: Math.max(0, Math.min(implicitWidth,
                                                run.width - piece.x - (dot.visible ? dot.width + piece.spacing : 0)))
                }
            }
        }
    }
}
