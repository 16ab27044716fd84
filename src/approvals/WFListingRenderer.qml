pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// A workflow row: the document's title over its state description.
ListRow {
    id: row

    required property int index
    required property string doc_title
    required property string state_desc

    objectName: "wfRow" + index
    accessibleName: doc_title
    accessibleDescription: state_desc

    contentHeight: texts.implicitHeight

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Units.px(4)

        Text {
            objectName: "lblDocTitle"
            width: parent.width
            text: row.doc_title
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textBody)
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: row.mainLines
            Accessible.ignored: true
        }
        Text {
            objectName: "lblStateDesc"
            width: parent.width
            // Plain text: the state description carries "<" and ">" from the token rule.
            text: row.state_desc
            textFormat: Text.PlainText
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textSmall)
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: row.secondLines
            Accessible.ignored: true
        }
    }
}
