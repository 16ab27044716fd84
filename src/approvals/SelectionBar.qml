pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// The bar over an approval list: "Select" enters the selection mode; there it says how
// many rows are ticked and offers "Select all", the decisions they share (with the one
// remark of a leave decision) and "Cancel"; while the decisions go out, how far they got
// and "Stop".
Rectangle {
    id: bar

    required property Logic.ApprovalList logic

    objectName: "selectionBar"
    width: parent ? parent.width : 0
    color: Theme.background
    implicitHeight: content.implicitHeight + 2 * Units.px(Theme.spacing) * 0.5

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Units.px(Theme.margin)
        anchors.rightMargin: Units.px(Theme.margin)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Units.px(Theme.spacing) * 0.5

        Text {
            id: lblBar
            objectName: "lblSelection"
            width: parent.width
            visible: bar.logic.selecting || bar.logic.running
            text: bar.logic.running ? bar.logic.progressText
                                    : bar.logic.selecting ? bar.logic.selectedText : ""
            textFormat: Text.PlainText
            color: Theme.text
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textBody)
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ButtonRow {
            objectName: "grpSelectionButtons"
            width: parent.width

            BtnDefaultSkin {
                objectName: "btnSelect"
                visible: !bar.logic.selecting
                text: "Select"
                onClicked: bar.logic.selectButtonHandler()
            }
            BtnDefaultSkin {
                objectName: "btnSelectAll"
                visible: bar.logic.selecting && !bar.logic.running
                text: "Select all"
                onClicked: bar.logic.selectAllHandler()
            }
            BtnDefaultSkin {
                objectName: "btnCancelSelection"
                visible: bar.logic.selecting && !bar.logic.running
                text: "Cancel"
                fillColor: Theme.secondaryFill
                onClicked: bar.logic.selectButtonHandler()
            }
            BtnDefaultSkin {
                objectName: "btnStop"
                visible: bar.logic.running
                text: "Stop"
                onClicked: bar.logic.stopButtonHandler()
            }
        }

        TextField {
            id: txtBatchRemark
            objectName: "txtBatchRemark"
            visible: bar.logic.needsRemark && bar.logic.selecting && !bar.logic.running
            width: parent.width
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textSmall)
            placeholderText: "Remark for all"
            placeholderTextColor: Theme.mutedText
            color: Theme.text
            text: bar.logic.batchRemark
            onTextChanged: if (bar.logic.batchRemark !== text) bar.logic.batchRemark = text
            background: Rectangle {
                color: Theme.surface
                border.color: txtBatchRemark.activeFocus ? Theme.primaryText : Theme.separator
                radius: Units.px(Theme.radius)
            }
            Accessible.name: "Remark for all"
        }

        ButtonRow {
            objectName: "grpBatchChoices"
            visible: bar.logic.selecting && !bar.logic.running && bar.logic.batchChoices.length > 0
            width: parent.width

            Repeater {
                model: bar.logic.batchChoices

                delegate: BtnDefaultSkin {
                    required property string modelData

                    objectName: "btnBatch" + modelData
                    text: modelData
                    enabled: bar.logic.batchEnabled
                    onClicked: bar.logic.batchChoiceHandler(modelData)
                }
            }
        }
    }
}
