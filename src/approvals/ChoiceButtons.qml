pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// The choice buttons of a workflow document in the two rows the logic laid out; each
// reports its own choice number.
Column {
    id: choices

    property var row1: []
    property var row2: []
    // A short screen: both rows as one row of compact buttons.
    property bool compact: false

    signal chosen(int number)

    spacing: Units.px(Theme.spacing)

    Repeater {
        model: choices.compact ? [choices.row1.concat(choices.row2), []] : [choices.row1, choices.row2]

        // A row whose labels cannot fit side by side stacks its buttons.
        delegate: ButtonRow {
            id: buttonRow

            required property int index
            required property var modelData

            objectName: "GrpChoiceRow" + (index + 1)
            visible: modelData.length > 0
            width: choices.width

            Repeater {
                model: buttonRow.modelData

                delegate: BtnDefaultSkin {
                    required property var modelData

                    objectName: "BtnChoice" + modelData.number
                    text: modelData.text
                    compact: choices.compact
                    // One rule for every decision screen: a rejecting choice is red.
                    fillColor: Theme.decisionFill(modelData.text)
                    onClicked: choices.chosen(modelData.number)
                }
            }
        }
    }
}
