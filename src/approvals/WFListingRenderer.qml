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

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Units.px(4)

        MarkedText {
            objectName: "lblDocTitle"
            width: parent.width
            plain: row.doc_title
            finder: row.finder
            color: Theme.text
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textBody)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        MarkedText {
            objectName: "lblStateDesc"
            width: parent.width
            // Plain or escaped: the state description carries "<" and ">" from the token rule.
            plain: row.state_desc
            finder: row.finder
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textSmall)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
}
