pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// One menu row: the record's icon (none when the logic knows no picture for it) and its
// name over a separator line; at the right, how many wait in the list it opens (or in
// those beneath a folder), when that is known and more than none.
ListRow {
    id: row

    required property int index
    required property string tmm_name
    required property string icon
    required property int waiting
    required property string waiting_text

    objectName: "menuRow" + index
    text: tmm_name
    iconSource: icon
    accessibleDescription: waiting_text
    trailingWidth: badge.visible ? badge.width + Units.px(Theme.spacing) : 0

    Rectangle {
        id: badge
        objectName: "waitingBadge"
        visible: row.waiting > 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: Units.px(44)
        width: Math.max(height, lblWaiting.implicitWidth + Units.px(Theme.spacing))
        radius: height / 2
        color: Theme.accent
        Accessible.ignored: true

        Text {
            id: lblWaiting
            objectName: "lblWaiting"
            anchors.centerIn: parent
            text: row.waiting > 99 ? "99+" : String(row.waiting)
            textFormat: Text.PlainText
            color: Theme.labelOn(badge.color)
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textSmall)
            Accessible.ignored: true
        }
    }
}
