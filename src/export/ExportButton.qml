pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Revez.Core
import Revez.Ui
import Revez.Export

// A screen's export: a compact button that asks where to save (a save dialog opened on
// the suggested file name in the user's documents), then the exporter's line: how far a
// long write is, what was saved, or why it was not.
Item {
    id: root

    required property Exporter exporter

    implicitWidth: Math.max(button.implicitWidth, line.implicitWidth)
    implicitHeight: button.implicitHeight + (line.visible ? line.implicitHeight + Units.px(Theme.spacing / 4) : 0)

    BtnDefaultSkin {
        id: button
        objectName: "BtnExport"
        anchors.right: parent.right
        implicitWidth: Math.max(Units.px(120), naturalWidth)
        implicitHeight: Units.px(Theme.touchTarget * 0.75)
        fillColor: Theme.secondaryFill
        labelColor: Theme.primaryText
        text: root.exporter.label
        enabled: root.exporter.available
        accessibleDescription: root.exporter.busy ? "writing the file" : ""
        onClicked: dialog.open()
    }

    Text {
        id: line
        objectName: "lblExport"
        anchors.top: button.bottom
        anchors.topMargin: Units.px(Theme.spacing / 4)
        anchors.right: parent.right
        width: Math.min(implicitWidth, root.width)
        visible: text !== ""
        text: root.exporter.message
        textFormat: Text.PlainText
        color: root.exporter.failed ? Theme.error : Theme.mutedText
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textSmall)
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    FileDialog {
        id: dialog
        objectName: "DlgExport"
        title: root.exporter.label
        fileMode: FileDialog.SaveFile
        currentFolder: root.exporter.folder
        selectedFile: root.exporter.folder + "/" + root.exporter.fileName
        onAccepted: root.exporter.saveTo(selectedFile)
    }
}
