pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// A row of the editor's list: the profile's name over a separator line, on light grey, or
// a darker grey for the profile being edited, with an "Edit" mark that says a tap opens
// the profile in the form. The press shows while a finger is on it.
Item {
    id: row

    required property int index
    required property string company_name
    // The editor's mark: 1 for the profile being edited.
    required property int selected

    signal clicked()

    readonly property bool highlighted: selected === 1
    // The size mode is read once, when the row is made.
    property int rowUnits: 100

    width: ListView.view ? ListView.view.width : Units.px(480)
    height: Units.px(rowUnits)

    Accessible.role: Accessible.ListItem
    Accessible.name: company_name
    Accessible.selected: highlighted
    Accessible.description: highlighted ? "being edited" : "tap to edit"
    Accessible.onPressAction: if (row.enabled) row.clicked()

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        color: rowTap.pressed ? Theme.pressedRow : row.highlighted ? Theme.editorRowSelected : Theme.editorRow
    }
    Rectangle {
        visible: row.highlighted
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Units.px(Theme.editMark)
        color: Theme.accent
    }
    Text {
        objectName: "lblCompanyName"
        anchors.fill: parent
        anchors.leftMargin: Units.px(Theme.margin)
        anchors.rightMargin: Units.px(Theme.margin) + lblEdit.width
        verticalAlignment: Text.AlignVCenter
        text: row.company_name
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.text
        font.family: row.highlighted ? Theme.titleFont : Theme.bodyFont
        font.bold: row.highlighted
        font.pixelSize: Units.px(Theme.textBody)
        elide: Text.ElideRight
    }
    Text {
        id: lblEdit
        objectName: "lblEdit"
        anchors.right: parent.right
        anchors.rightMargin: Units.px(Theme.margin)
        anchors.verticalCenter: parent.verticalCenter
        text: row.highlighted ? "Editing" : "Edit \u203A"
        color: row.highlighted ? Theme.text : Theme.primaryText
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textSmall)
        Accessible.ignored: true
    }
    Image {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(1, Math.round(Units.px(1)))
        source: Theme.images + "row_separator.png"
        fillMode: Image.Stretch
    }
    MouseArea {
        id: rowTap
        anchors.fill: parent
        onClicked: row.clicked()
    }

    Component.onCompleted: rowUnits = Units.rowUnits(ModelLocator.shareData.size_mode)
}
