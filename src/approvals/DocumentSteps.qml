pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// "Previous" and "Next" over a document opened from its list: the neighbouring document
// of the list as it was shown, opened through the list fetched again. Nothing shows for a
// document opened otherwise, or alone in its list.
ButtonRow {
    id: steps

    required property Logic.ApprovalDetail logic

    objectName: "grpDocumentSteps"
    width: parent ? parent.width : 0
    visible: logic.hasPrevious || logic.hasNext

    BtnDefaultSkin {
        objectName: "btnPrevious"
        text: "Previous"
        enabled: steps.logic.hasPrevious
        fillColor: Theme.secondaryFill
        labelColor: Theme.primaryText
        onClicked: steps.logic.previousButtonHandler()
    }
    BtnDefaultSkin {
        objectName: "btnNext"
        text: "Next"
        enabled: steps.logic.hasNext
        fillColor: Theme.secondaryFill
        labelColor: Theme.primaryText
        onClicked: steps.logic.nextButtonHandler()
    }
}
