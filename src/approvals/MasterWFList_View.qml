pragma ComponentBehavior: Bound
import QtQuick
import Revez.Ui
import Revez.Approvals as Logic

// The master workflow list: pending rows; a tap opens the row's detail.
Item {
    id: root

    required property Logic.MasterWFList_View logic

    ListFace {
        anchors.fill: parent
        logic: root.logic
        listName: "LstWf"
        rowDelegate: WFListingRenderer {
            id: listRow
            // Ticks in the selection mode; `marks` tells the bindings a tick changed.
            checkable: root.logic.selecting
            checked: root.logic.marks >= 0 && root.logic.isSelected(listRow.index)
            note: root.logic.marks >= 0 ? root.logic.outcomeText(listRow.index) : ""
            holdSelects: true
            onClicked: root.logic.listClickHandler(listRow.index)
            onHeld: root.logic.rowPressAndHoldHandler(listRow.index)
        }
        extraBar: SelectionBar {
            logic: root.logic
        }
    }
}
