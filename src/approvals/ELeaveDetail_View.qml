pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// A leave application: its rows, the remark, and approve or reject.
Item {
    id: root

    required property Logic.ELeaveDetail_View logic

    DetailFace {
        id: face
        anchors.fill: parent
        logic: root.logic

        Item {
            width: parent ? parent.width : 0
            height: txtRemark.height

            Text {
                id: lblRemark
                objectName: "lblRemarkCaption"
                width: face.detailRows.captionWidth
                text: "Remark:"
                color: Theme.mutedText
                font.family: Theme.titleFont
                font.bold: true
                font.pixelSize: Units.px(Theme.textSmall)
                rightPadding: Units.px(Theme.spacing)
                elide: Text.ElideRight
            }
            TextArea {
                id: txtRemark
                objectName: "txtRemark"
                anchors.left: lblRemark.right
                width: parent.width - face.detailRows.captionWidth
                height: Math.max(implicitHeight, Units.px(140))
                wrapMode: TextArea.Wrap
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textSmall)
                placeholderText: "Remark"
                placeholderTextColor: Theme.mutedText
                color: Theme.text
                text: root.logic.txtRemark
                onTextChanged: if (root.logic.txtRemark !== text) root.logic.txtRemark = text
                background: Rectangle {
                    color: Theme.surface
                    border.color: txtRemark.activeFocus ? Theme.primaryText : Theme.separator
                    radius: Units.px(Theme.radius)
                }
                Accessible.name: "Remark"
            }
        }

        actions: [
            // The faint buttons alone would not say why they wait: this line does, in
            // full contrast, until a remark is written.
            Text {
                objectName: "lblDecisionHint"
                width: parent ? parent.width : 0
                visible: !root.logic.decisionEnabled
                text: "Write a remark to approve or reject."
                color: Theme.mutedText
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textSmall)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            },
            ButtonRow {
                objectName: "GrpDecision"
                width: parent ? parent.width : 0

                BtnDefaultSkin {
                    objectName: "BtnApprove"
                    text: "Approve"
                    enabled: root.logic.decisionEnabled
                    accessibleDescription: enabled ? "" : "write a remark first"
                    onClicked: root.logic.approveButtonClickHandler()
                }
                BtnDefaultSkin {
                    objectName: "BtnReject"
                    text: "Reject"
                    fillColor: Theme.error
                    enabled: root.logic.decisionEnabled
                    accessibleDescription: enabled ? "" : "write a remark first"
                    onClicked: root.logic.rejectButtonClickHandler()
                }
            }
        ]
    }
}
