pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// A workflow document: its state, the header rows, the lines button and the choices.
Item {
    id: root

    required property Logic.WFDetail_View logic

    DetailFace {
        anchors.fill: parent
        logic: root.logic
        lead: root.logic.stateDescription

        BtnDefaultSkin {
            objectName: "BtnLines"
            width: Math.max(implicitWidth, Units.px(220))
            text: "Lines"
            fillColor: Theme.secondaryFill
            labelColor: Theme.primaryText
            onClicked: root.logic.linesButtonClickHandler()
        }

        actions: ChoiceButtons {
            objectName: "GrpChoices"
            width: parent ? parent.width : 0
            row1: root.logic.choiceRow1
            row2: root.logic.choiceRow2
            onChosen: (number) => root.logic.choiceButtonClickHandler(number)
        }

        overlays: StateOverlay {
            logic: root.logic
            stateName: StateName.wFDetail
            sourceComponent: PopupWFDetail {
                objectName: "popupWFDetail"
                doc_details: root.logic.doc_details
                onClose: root.logic.popupCloseHandler()
            }
        }
    }
}
