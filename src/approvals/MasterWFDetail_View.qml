import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// A master-data document: its state, the rows of the record's kind and the choices.
Item {
    id: root

    required property Logic.MasterWFDetail_View logic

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
                    alignColumn: Units.px(140)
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
