pragma ComponentBehavior: Bound
import QtQuick
import Revez.Ui

// A product in the grid: its seven cells placed by the grid's layout (GridLine). A screen reader finds the row by its code and
// description, and every cell under it by its text.
ListRow {
    id: row

    required property int index
    required property var cells
    required property string rowName
    // From the grid, as GridLine takes it.
    property var layout: []

    objectName: "productRow" + index
    accessibleName: rowName

    GridLine {
        anchors.fill: parent
        texts: row.cells
        layout: row.layout
        finder: row.finder
    }
}
