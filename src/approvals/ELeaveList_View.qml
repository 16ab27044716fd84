pragma ComponentBehavior: Bound
import QtQuick
import Revez.Ui
import Revez.Approvals as Logic

// The e-leave list: pending rows; a tap opens the row's detail.
Item {
    id: root

    required property Logic.ELeaveList_View logic

    ListFace {
        anchors.fill: parent
        logic: root.logic
        listName: "LstEl"
        rowDelegate: ELeaveListingRenderer {
            id: listRow
            onClicked: root.logic.listClickHandler(listRow.index)
        }
    }
}
