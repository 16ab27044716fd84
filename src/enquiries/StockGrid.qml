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
        // A long text takes at most half a narrow screen, so the next columns show too.
        grid.columnWidths = grid.table.sizeColumns(cellMetrics.font, headMetrics.font,
                                                   2 * grid.cellPadding + 1,
                                                   Units.px(Theme.buttonHeight),
                                                   Math.min(Units.px(Theme.overlayCardWidth * 0.8),
                                                            tableView.width / 2),
                                                   tableView.width)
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

    // The header's fill, drawn once under its captions.
    Rectangle {
        x: header.x
        y: header.y
        width: header.width
        height: header.height
        visible: header.visible
        color: Theme.primary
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
        rowHeightProvider: function () { return grid.rowHeight }
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: Text {
            id: headCell
            required property string display
            required property int column
            readonly property bool numeric: grid.table.numeric(column)
            leftPadding: grid.cellPadding
            rightPadding: grid.cellPadding
            text: display
            textFormat: Text.PlainText
            color: Theme.textOnDark
            font: headMetrics.font
            horizontalAlignment: numeric ? Text.AlignRight : Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.role: Accessible.ColumnHeader
            Accessible.name: display
        }
    }

    // The rows' stripes, one band per shown row rather than a fill per cell: every other
    // row is white over the screen's own background, moved with the rows as they scroll.
    Item {
        id: stripes
        readonly property real period: 2 * grid.rowHeight
        x: tableView.x
        y: tableView.y
        width: Math.max(0, Math.min(tableView.width, tableView.contentWidth - tableView.contentX))
        height: Math.max(0, Math.min(tableView.height, tableView.contentHeight - tableView.contentY))
        clip: true

        Item {
            y: -((tableView.contentY - tableView.originY) % stripes.period)
            width: stripes.width
            Repeater {
                model: Math.ceil(tableView.height / stripes.period) + 1
                Rectangle {
                    required property int index
                    y: index * stripes.period
                    width: stripes.width
                    height: grid.rowHeight
                    color: Theme.surface
                }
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
        // Cells that scroll out are reused for those that scroll in.
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: function (column) {
            return column < grid.columnWidths.length ? grid.columnWidths[column] : -1
        }
        rowHeightProvider: function () { return grid.rowHeight }
        ScrollIndicator.vertical: ScrollIndicator { }
        ScrollIndicator.horizontal: ScrollIndicator { }
        Accessible.role: Accessible.Table
        Accessible.name: grid.accessibleName

        // One text per cell, over the stripes behind the grid.
        delegate: Text {
            id: cell
            required property string display
            required property bool numeric
            // Only a text wider than its column is laid out on two lines.
            required property bool wraps
            leftPadding: grid.cellPadding
            rightPadding: grid.cellPadding
            text: display
            textFormat: Text.PlainText
            // Below zero (sold beyond the stock) stands out.
            color: numeric && display.startsWith("-") ? Theme.error : Theme.text
            font: cellMetrics.font
            horizontalAlignment: numeric ? Text.AlignRight : Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            wrapMode: wraps ? Text.Wrap : Text.NoWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.role: Accessible.Cell
            Accessible.name: display
        }
    }
}
