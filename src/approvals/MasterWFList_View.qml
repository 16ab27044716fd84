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
            onClicked: root.logic.listClickHandler(listRow.index)
        }
    }
}
