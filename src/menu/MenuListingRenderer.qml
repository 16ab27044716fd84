import QtQuick
import Revez.Ui

// One menu row: the record's icon (none when the logic knows no picture for it) and its
// name over a separator line.
ListRow {
    id: row

    required property int index
    required property var modelData

    objectName: "menuRow" + index
    text: modelData.tmm_name
    iconSource: modelData.icon
}
