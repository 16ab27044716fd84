import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// A leave application: its rows, the remark, and approve or reject.
Item {
    id: root

    required property Logic.ELeaveDetail_View logic

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        back_show: true
        setting_show: true
        settingLabels: root.logic.settingLabels
        logoutQuestion: root.logic.logoutQuestion

        Flickable {
            id: grpHeader
            objectName: "GrpHeader"
            anchors.fill: parent
            anchors.margins: Units.px(Theme.margin)
            contentWidth: width
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: body
                width: grpHeader.width
                spacing: Units.px(Theme.margin)

                DetailRows {
                    id: rows
                    objectName: "GrpRows"
                    width: parent.width
                    rows: root.logic.rows
                    captionWidth: Units.px(root.logic.valueInset)
                }

                Item {
                    width: parent.width
                    height: txtRemark.height

                    Text {
                        id: lblRemark
                        objectName: "lblRemarkCaption"
                        width: rows.captionWidth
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
                        width: parent.width - rows.captionWidth
                        height: Math.max(implicitHeight, Units.px(140))
                        wrapMode: TextArea.Wrap
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        placeholderText: "Remark"
                        text: root.logic.txtRemark
                        onTextChanged: if (root.logic.txtRemark !== text) root.logic.txtRemark = text
                        background: Rectangle {
                            color: Theme.surface
                            border.color: txtRemark.activeFocus ? Theme.primary : Theme.separator
                            radius: Units.px(Theme.radius)
                        }
                        Accessible.name: "Remark"
                    }
                }

                ButtonRow {
                    objectName: "GrpDecision"
                    width: parent.width

                    BtnDefaultSkin {
                        objectName: "BtnApprove"
                        text: "Approve"
                        enabled: root.logic.decisionEnabled
                        onClicked: root.logic.approveButtonClickHandler()
                    }
                    BtnDefaultSkin {
                        objectName: "BtnReject"
                        text: "Reject"
                        fillColor: Theme.error
                        enabled: root.logic.decisionEnabled
                        onClicked: root.logic.rejectButtonClickHandler()
                    }
                }
            }
        }

        overlays: [
            StateOverlay {
                logic: root.logic
                stateName: "confirm"
                sourceComponent: PopupConfirm {
                    objectName: "popupConfirmAction"
                    alertState: false
                    detail: root.logic.confirm_detail
                    onYes: root.logic.confirmYesHandler()
                    onNo: root.logic.confirmNoHandler()
                }
            }
        ]
    }
}
