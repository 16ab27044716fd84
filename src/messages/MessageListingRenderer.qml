pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// A message row in its importance's colour: the envelope (closed while unread), the
// sender and the title, all in bold while unread. Every value comes from the row's roles,
// so a reused row never keeps another message's colour, envelope or weight.
ListRow {
    id: row

    required property int index
    required property string msg_title
    required property string msg_sender_name
    required property bool read
    required property color colour

    objectName: "messageRow" + index
    fillColor: colour
    iconSource: Theme.images + (read ? "IconMessageOpen.png" : "IconMessageClose.png")
    accessibleName: msg_title
    Accessible.description: "From " + msg_sender_name + (read ? ", read" : ", unread")

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Units.px(4)

        Row {
            width: parent.width
            spacing: Units.px(8)

            Text {
                id: lblFrom
                objectName: "lblFrom"
                text: "From"
                // The importance colours are too deep for the muted grey.
                color: Theme.text
                font.family: row.read ? Theme.bodyFont : Theme.titleFont
                font.bold: !row.read
                font.pixelSize: Units.px(Theme.textSmall)
                Accessible.ignored: true
            }
            MarkedText {
                objectName: "lblUserLoginName"
                width: parent.width - lblFrom.width - parent.spacing
                plain: row.msg_sender_name
                finder: row.finder
                color: Theme.text
                font.family: row.read ? Theme.bodyFont : Theme.titleFont
                font.bold: !row.read
                font.pixelSize: Units.px(Theme.textSmall)
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
        MarkedText {
            objectName: "lblMsgTitle"
            width: parent.width
            plain: row.msg_title
            finder: row.finder
            color: Theme.text
            font.family: row.read ? Theme.bodyFont : Theme.titleFont
            font.bold: !row.read
            font.pixelSize: Units.px(Theme.textBody)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
}
