import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// A workflow document: its state, the header rows, the lines button and the choices.
Item {
    id: root

    required property Logic.WFDetail_View logic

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

                Text {
                    objectName: "lblStateDesc"
                    width: parent.width
                    text: root.logic.stateDescription
                    textFormat: Text.PlainText
                    color: Theme.primary
                    font.family: Theme.titleFont
                    font.bold: true
                    font.pixelSize: Units.px(Theme.textBody)
                    wrapMode: Text.Wrap
                }
                DetailRows {
                    objectName: "GrpRows"
                    width: parent.width
                    rows: root.logic.rows
                    captionWidth: Units.px(root.logic.valueInset)
                }
                BtnDefaultSkin {
                    objectName: "BtnLines"
                    width: Math.max(implicitWidth, Units.px(220))
                    text: "Lines"
                    fillColor: Theme.secondaryFill
                    labelColor: Theme.primary
                    onClicked: root.logic.linesButtonClickHandler()
                }
                ChoiceButtons {
                    objectName: "GrpChoices"
                    width: parent.width
                    row1: root.logic.choiceRow1
                    row2: root.logic.choiceRow2
                    onChosen: (number) => root.logic.choiceButtonClickHandler(number)
                }
            }
        }

        overlays: [
            StateOverlay {
                logic: root.logic
                stateName: "wFDetail"
                sourceComponent: PopupWFDetail {
                    objectName: "popupWFDetail"
                    doc_details: root.logic.doc_details
                    onClose: root.logic.popupCloseHandler()
                }
            },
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
