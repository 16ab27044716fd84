pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// A master-data document: its state, the rows of the record's kind and the choices.
Item {
    id: root

    required property Logic.MasterWFDetail_View logic

    DetailFace {
        anchors.fill: parent
        logic: root.logic
        above: DocumentSteps {
            logic: root.logic
        }
        lead: root.logic.stateDescription
        alignColumn: Units.px(140)

        actions: ChoiceButtons {
            objectName: "GrpChoices"
            width: parent ? parent.width : 0
            row1: root.logic.choiceRow1
            row2: root.logic.choiceRow2
            onChosen: (number) => root.logic.choiceButtonClickHandler(number)
        }
    }
}
