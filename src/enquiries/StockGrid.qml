pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Enquiries as Logic

// A reply's rows as a grid (ReplyTable): a header of captions that stays at the top, and
// cells that flick both ways, recycled as they scroll so that ten thousand rows move as
// smoothly as ten. Numeric columns are aligned right. Columns are as wide as their
// caption and their longest text among the first rows, within bounds (longer texts take
// two lines, then are cut short with "…"); room to spare is shared out so that the grid fills its width. Every cell is a text for screen readers.
Item {
    id: grid

    required property Logic.ReplyTable table
    property string tableName: "GrdRows"
    property string accessibleName: "Rows"
    readonly property TableView view: tableView

    readonly property real cellPadding: Units.px(Theme.spacing)
    readonly property real rowHeight: Units.px(Theme.buttonHeight)
    // The widths the logic's columns take, in pixels; set by measure().
    property var columnWidths: []

    function measure() {
        const widths = []
        let total = 0
        const least = Units.px(Theme.buttonHeight)
        // A long text takes at most half a narrow screen, so the next columns show too;
        // a caption always shows whole.
        const most = Math.min(Units.px(Theme.overlayCardWidth * 0.8), tableView.width / 2)
        for (let c = 0; c < grid.table.columns; ++c) {
            const caption = headMetrics.advanceWidth(grid.table.caption(c)) + 2 * grid.cellPadding + 1
            const text = cellMetrics.advanceWidth(grid.table.widestText(c)) + 2 * grid.cellPadding + 1
            const w = Math.max(Math.min(text, most), caption, least)
            widths.push(w)
            total += w
        }
        if (total > 0 && total < tableView.width) {
            const stretch = tableView.width / total
            for (let i = 0; i < widths.length; ++i)
                widths[i] = widths[i] * stretch
        }
        grid.columnWidths = widths
        tableView.forceLayout()
    }

    onWidthChanged: measure()
    Component.onCompleted: measure()
    Connections {
        target: grid.table
        function onColumnsChanged() { grid.measure() }
    }

    FontMetrics {
        id: cellMetrics
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textSmall)
    }
    FontMetrics {
        id: headMetrics
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textSmall)
    }

    HorizontalHeaderView {
        id: header
        objectName: grid.tableName + "Header"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: grid.table.columns > 0 ? grid.rowHeight : 0
        visible: grid.table.columns > 0
        syncView: tableView
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: Rectangle {
            id: headCell
            required property string display
            required property int column
            readonly property bool numeric: grid.table.numeric(column)
            implicitHeight: grid.rowHeight
            color: Theme.primary
            Accessible.role: Accessible.ColumnHeader
            Accessible.name: display

            Text {
                anchors.fill: parent
                anchors.leftMargin: grid.cellPadding
                anchors.rightMargin: grid.cellPadding
                text: headCell.display
                textFormat: Text.PlainText
                color: Theme.textOnDark
                font: headMetrics.font
                horizontalAlignment: headCell.numeric ? Text.AlignRight : Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }

    TableView {
        id: tableView
        objectName: grid.tableName
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: grid.table
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: function (column) {
            return column < grid.columnWidths.length ? grid.columnWidths[column] : -1
        }
        rowHeightProvider: function () { return grid.rowHeight }
        ScrollIndicator.vertical: ScrollIndicator { }
        ScrollIndicator.horizontal: ScrollIndicator { }
        Accessible.role: Accessible.Table
        Accessible.name: grid.accessibleName

        delegate: Rectangle {
            id: cell
            required property string display
            required property bool numeric
            required property int row
            implicitHeight: grid.rowHeight
            color: row % 2 === 0 ? Theme.surface : Theme.background
            Accessible.role: Accessible.Cell
            Accessible.name: display

            Text {
                anchors.fill: parent
                anchors.leftMargin: grid.cellPadding
                anchors.rightMargin: grid.cellPadding
                text: cell.display
                textFormat: Text.PlainText
                // Below zero (sold beyond the stock) stands out.
                color: cell.numeric && cell.display.startsWith("-") ? Theme.error : Theme.text
                font: cellMetrics.font
                horizontalAlignment: cell.numeric ? Text.AlignRight : Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }
}
