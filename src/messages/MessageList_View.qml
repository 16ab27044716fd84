pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Messages as Logic

// The broadcast messages: one row per message in its importance's colour; a tap slides in
// the reading panel in the message's colour. The panel closes by the back key, the bar's
// button, or a finger moving over the list once it has been open a moment.
Item {
    id: root

    required property Logic.MessageList_View logic

    ListFace {
        id: face
        anchors.fill: parent
        logic: root.logic
        listName: "LstMessage"
        statePanels: ({ [StateName.reading]: readingPanel })
        rowDelegate: MessageListingRenderer {
            id: listRow
            onClicked: root.logic.listClickHandler(listRow.index)
        }

        overlays: SlidingPanel {
            id: readingPanel
            objectName: "readingPanel"
            area: face.mainArea
            width: Math.min(face.width * 0.9, Units.px(760))
            color: root.logic.ClrBackground
            Accessible.name: root.logic.msg_title
            Accessible.description: "From " + root.logic.msg_sender_name
                                    + ". Press Back or swipe the list to close."

            FormFlickable {
                id: reading
                objectName: "GrpReading"
                anchors.fill: parent
                anchors.margins: Units.px(Theme.margin)
                contentHeight: readingColumn.implicitHeight

                Column {
                    id: readingColumn
                    width: reading.width
                    spacing: Units.px(Theme.spacing)

                    Text {
                        objectName: "msg_title"
                        width: parent.width
                        text: root.logic.msg_title
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.titleFont
                        font.bold: true
                        font.pixelSize: Units.px(Theme.textTitle)
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        objectName: "msg_sender_name"
                        width: parent.width
                        text: "From " + root.logic.msg_sender_name
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textBody)
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        objectName: "msg_period"
                        width: parent.width
                        text: root.logic.msg_startdate + " to " + root.logic.msg_enddate
                        textFormat: Text.PlainText
                        color: Theme.text
                        opacity: 0.75
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        objectName: "msg_day_count"
                        width: parent.width
                        text: "Days: " + root.logic.msg_day_count
                        textFormat: Text.PlainText
                        color: Theme.text
                        opacity: 0.75
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Rectangle {
                        width: parent.width
                        height: Math.max(1, Math.round(Units.px(2)))
                        color: Theme.text
                        opacity: 0.15
                    }
                    Text {
                        objectName: "msg_message"
                        width: parent.width
                        text: root.logic.msg_message
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textBody)
                        lineHeight: 1.15
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
