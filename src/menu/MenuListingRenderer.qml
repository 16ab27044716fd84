pragma ComponentBehavior: Bound
import QtQuick
import Revez.Ui

// One menu row: the record's icon (none when the logic knows no picture for it) and its
// name over a separator line.
ListRow {
    id: row

    required property int index
    required property string tmm_name
    required property string icon

    objectName: "menuRow" + index
    text: tmm_name
    iconSource: icon
}
