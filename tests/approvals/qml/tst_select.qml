import QtQuick
import QtTest
import Revez.Core
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// The selection mode of the approval lists, driven as a screen reader drives it: "Select"
// pressed, rows ticked as check boxes, the bar's count and decisions, the confirm step,
// the progress line with "Stop", each row's outcome, and the summary.
FaceTestCase {
    id: testCase
    name: "ApprovalSelect"

    readonly property var wfRows: [
        { doc_title: "PO 1", wf_workflow_state_desc: "Waiting", wf_id: 1, wf_choice1: "Approve", wf_choice2: "Reject" },
        { doc_title: "PO 2", wf_workflow_state_desc: "Waiting", wf_id: 2, wf_choice2: "Approve" },
        { doc_title: "PO 3", wf_workflow_state_desc: "Waiting", wf_id: 3, wf_choice1: "Approve", wf_choice2: "Reject" }
    ]

    function child(item, name) {
        const found = findChild(item, name)
        verify(found !== null, "no " + name)
        return found
    }
    function shown(item) {
        return A11y.state(item).showing === true
    }

    function test_select_tick_and_approve() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: testCase.wfRows })
        const logic = face.logic
        const list = child(face, "LstWf")
        const select = child(face, "btnSelect")

        // Out of the mode the rows are list items, and a row's tap opens it.
        compare(A11y.role(rowOf(list, 0)), "ListItem")
        compare(A11y.name(select), "Select")
        compare(A11y.role(select), "Button")
        verify(A11y.press(select))
        waitForLayout(face)

        // In the mode: check boxes, not ticked; the bar counts the ticks.
        for (let i = 0; i < 3; ++i) {
            compare(A11y.role(rowOf(list, i)), "CheckBox")
            compare(A11y.state(rowOf(list, i)).checked, false)
        }
        verify(A11y.press(rowOf(list, 0)))
        verify(A11y.act(rowOf(list, 2), "Toggle"))
        compare(A11y.state(rowOf(list, 0)).checked, true)
        compare(A11y.state(rowOf(list, 0)).selected, true)
        compare(A11y.state(rowOf(list, 1)).checked, false)
        compare(A11y.state(rowOf(list, 2)).checked, true)
        compare(A11y.name(child(face, "lblSelection")), "2 selected")
        compare(Fixture.topName(), "WFList_View")

        // Both ticked rows offer Approve and Reject; the middle one lacks Reject.
        verify(shown(child(face, "btnBatchReject")))
        verify(A11y.press(rowOf(list, 1)))
        compare(A11y.name(child(face, "lblSelection")), "3 selected")
        waitForLayout(face)
        verify(findChild(face, "btnBatchReject") === null || !shown(findChild(face, "btnBatchReject")))

        // "Select all" with every row ticked drops every tick; again takes them all.
        verify(A11y.press(child(face, "btnSelectAll")))
        compare(A11y.name(child(face, "lblSelection")), "0 selected")
        verify(A11y.press(child(face, "btnSelectAll")))
        compare(A11y.name(child(face, "lblSelection")), "3 selected")

        // The decision asks first, then goes out one document at a time.
        Fixture.queueJson({ code: 200 }, 300)
        Fixture.queueJson({ code: 201 })
        Fixture.queueJson({ code: 200 })
        waitForLayout(face)
        verify(A11y.press(child(face, "btnBatchApprove")))
        compare(logic.state, "confirm")
        const confirm = child(face, "popupConfirmAction")
        compare(child(confirm, "lblDetail").text, "Approve 3 documents?")
        waitForLayout(face)
        mouseClick(child(confirm, "BtnYes"))
        tryCompare(logic, "running", true)
        compare(A11y.name(child(face, "lblSelection")), "Approving 1 of 3")
        const stop = child(face, "btnStop")
        verify(shown(stop))
        compare(A11y.name(stop), "Stop")
        tryCompare(logic, "running", false, 5000)

        // Each row says what became of it; the summary closes into the list fetched anew.
        verify(A11y.description(rowOf(list, 0)).indexOf("Done") >= 0)
        verify(A11y.description(rowOf(list, 1)).indexOf("Action taken by other.") >= 0)
        compare(logic.state, "alert")
        compare(logic.alert_detail, "2 approved, 1 taken by other")
        Fixture.queueJson({ code: 200, wf_list: [testCase.wfRows[1]] })
        logic.alertCloseHandler()
        tryCompare(list, "count", 1, 5000)
        compare(Fixture.lastPath(), "/revezezazid/workflow/getWorkflowList")
        compare(A11y.role(rowOf(list, 0)), "ListItem")
        verify(shown(child(face, "btnSelect")))
    }

    function test_long_press_enters_the_mode() {
        const face = openFace("ELeaveList_View", {}, { code: 200, el_list: [
            { emp_name: "Ana", lv_id: "L1", lv_date_from: "2026-01-05", lv_date_to: "2026-01-06" },
            { emp_name: "Ben", lv_id: "L2", lv_date_from: "2026-01-07", lv_date_to: "2026-01-07" }
        ] })
        const list = child(face, "LstEl")
        const row = rowOf(list, 1)
        mousePress(row)
        tryCompare(face.logic, "selecting", true, 3000)
        mouseRelease(row)
        compare(A11y.state(rowOf(list, 1)).checked, true)
        compare(Fixture.topName(), "ELeaveList_View")
        // Leave decisions wait for the one remark.
        const approve = child(face, "btnBatchApprove")
        compare(A11y.description(approve), "unavailable")
        compare(A11y.name(child(face, "txtBatchRemark")), "Remark for all")
        face.logic.batchRemark = "ok"
        compare(A11y.description(approve), "")
    }

    // A detail opened from the list steps to its neighbours; after a decision its success
    // alert offers "Next document" beside "Back".
    function test_detail_steps_and_next_document() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: testCase.wfRows })
        const list = child(face, "LstWf")
        Fixture.queueJson({ code: 200, doc_header: {} })
        verify(A11y.press(rowOf(list, 0)))
        compare(Fixture.topName(), "WFDetail_View")
        const logic = Fixture.topLogic()
        const detail = showFace("WFDetail_View", logic)
        tryCompare(logic, "state", "normal")
        waitForLayout(detail)
        const previous = child(detail, "btnPrevious")
        const next = child(detail, "btnNext")
        compare(A11y.name(next), "Next")
        compare(A11y.description(previous), "unavailable")
        compare(A11y.description(next), "")

        verify(A11y.press(child(detail, "BtnChoice1")))
        compare(logic.state, "confirm")
        Fixture.queueJson({ code: 200 })
        mouseClick(child(child(detail, "popupConfirmAction"), "BtnYes"))
        tryCompare(logic, "state", "alert")
        const alert = child(detail, "popupAlert")
        compare(A11y.name(child(alert, "BtnClose")), "Back")
        const second = child(alert, "BtnSecond")
        compare(A11y.name(second), "Next document")
        Fixture.queueJson({ code: 200, wf_list: [testCase.wfRows[1], testCase.wfRows[2]] })
        Fixture.queueJson({ code: 200, doc_header: {} })
        verify(A11y.press(second))
        tryVerify(() => Fixture.topName() === "WFDetail_View" && Fixture.topData().wf_id === 2, 5000,
                  "the next document is open")
    }
}
