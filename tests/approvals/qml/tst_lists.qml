import QtQuick
import QtTest
import Revez.Core
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// The list faces over the real list logic: rows show what the logic holds, taps reach
// the logic, and the list follows the logic's list flag.
FaceTestCase {
    id: testCase
    name: "ApprovalLists"

    function test_workflow_rows_data() {
        return [
            { tag: "workflow", screen: "WFList_View", detail: "WFDetail_View" },
            { tag: "master", screen: "MasterWFList_View", detail: "MasterWFDetail_View" }
        ]
    }
    function test_workflow_rows(data) {
        const face = openFace(data.screen, {}, { code: 200, wf_list: [
            { doc_title: "PO 1", wf_workflow_state_desc: "Total {LESSER}b{GREATER} due", wf_id: 1 },
            { doc_title: "PO 2", wf_workflow_state_desc: "Waiting", wf_id: 2 },
            { doc_title: "PO 3", wf_workflow_state_desc: "", wf_id: 3 }
        ] })
        const list = findChild(face, "LstWf")
        verify(list)
        compare(list.count, 3)
        const first = rowOf(list, 0)
        compare(findChild(first, "lblDocTitle").text, "PO 1")
        // Shown as plain text: the replaced tokens are not taken for markup.
        const state = findChild(first, "lblStateDesc")
        compare(state.text, "Total <b> due")
        compare(state.textFormat, Text.PlainText)
        compare(A11y.name(first), "PO 1")
        compare(first.height, 100 * unit)

        mouseClick(rowOf(list, 1))
        compare(Fixture.topName(), data.detail)
        compare(Fixture.topData().doc_title, "PO 2")
    }

    // A small phone, 360 units wide: the document's title and state wrap whole; the row
    // grows and no text is cut.
    function test_rows_are_never_cut_on_a_small_phone() {
        const oldW = width
        width = 360 * unit
        const face = openFace("WFList_View", {}, { code: 200, wf_list: [
            { doc_title: "Purchase Invoice PI-240087", wf_id: 1,
              wf_workflow_state_desc: "Amount {GREATER} RM 5,000.00: manager approval" }
        ] })
        const row = rowOf(findChild(face, "LstWf"), 0)
        for (const name of ["lblDocTitle", "lblStateDesc"]) {
            const text = findChild(row, name)
            verify(!text.truncated, name + " is whole")
            const bottom = text.mapToItem(row, 0, text.contentHeight).y
            verify(bottom <= row.height + 0.5, name + " stays inside the row")
        }
        compare(row.cutTexts().length, 0)
        width = oldW
    }

    // A list that could not be fetched: the alert offers "Try Again" and, beside it,
    // "Back", which leaves the screen; the bar beneath is out of reach meanwhile.
    function test_fault_alert_offers_back() {
        Fixture.queueFault()
        const logic = Fixture.open("WFList_View")
        const face = showFace("WFList_View", logic)
        tryCompare(logic, "state", "alert")
        const alert = findChild(face, "popupAlert")
        verify(alert)
        compare(A11y.name(findChild(alert, "BtnClose")), "Try Again")
        const back = findChild(alert, "BtnLeave")
        verify(back.visible)
        compare(A11y.name(back), "Back")
        const depth = Fixture.depth()
        verify(A11y.press(back))
        compare(Fixture.depth(), depth - 1)
    }

    // A title and a state of a megabyte with no blank reach the row cut.
    function test_megabyte_texts_are_cut() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: [
            { doc_title: unbroken(1000000), wf_workflow_state_desc: unbroken(20 * 1024 * 1024), wf_id: 1 }
        ] })
        const list = findChild(face, "LstWf")
        compare(list.count, 1)
        waitForRendering(list)
        // A state chip adds its count to the cut state.
        verify(longestLaidOut(face) <= TextCut.lineChars + 10, "" + longestLaidOut(face))
        verify(A11y.name(rowOf(list, 0)).length <= TextCut.wholeChars)
    }

    function test_leave_rows() {
        const face = openFace("ELeaveList_View", {}, { code: 200, el_list: [
            { emp_name: "Ana", lv_date_from: "2026-01-05", lv_date_to: "2026-01-07", lv_id: 9 }
        ] })
        const list = findChild(face, "LstEl")
        compare(list.count, 1)
        const row = rowOf(list, 0)
        compare(findChild(row, "lblEmpName").text, "Ana")
        compare(findChild(row, "lblLeaveDates").text, "2026-01-05 to 2026-01-07 (Mon 5 Jan to Wed 7 Jan 2026)")
        compare(A11y.name(row), "Ana")
        mouseClick(row)
        compare(Fixture.topName(), "ELeaveDetail_View")
        compare(Fixture.topData().lv_id, 9)
    }

    function test_small_rows() {
        Fixture.setSizeMode("small")
        const face = openFace("WFList_View", {}, { code: 200, wf_list: [{ doc_title: "PO 1" }] })
        compare(rowOf(findChild(face, "LstWf"), 0).height, 80 * unit)
    }

    function test_list_disabled_while_panel_slides() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: [{ doc_title: "PO 1" }] })
        const list = findChild(face, "LstWf")
        const logic = face.logic
        logic.settingButtonHandler()
        verify(!list.enabled)
        // A tap on the dimmed list opens nothing: it closes the panel.
        mouseClick(rowOf(list, 0), 20, 20)
        compare(Fixture.topName(), "WFList_View")
        compare(logic.state, "normal")
        tryVerify(() => list.enabled, 2000, "enabled once the panel has slid out")
    }

    function test_fault_alert_retries() {
        Fixture.queueFault()
        const logic = Fixture.open("ELeaveList_View", {})
        const face = createTemporaryObject(Qt.createComponent(views + "ELeaveList_View.qml"), testCase,
                                           { logic: logic, width: 600, height: 900 })
        tryCompare(logic, "state", "alert")
        const close = findChild(face, "BtnClose")
        compare(close.text, "Try Again")
        Fixture.queueJson({ code: 200, el_list: [{ emp_name: "Ana" }] })
        mouseClick(close)
        tryCompare(logic, "state", "normal")
        compare(Fixture.requestCount(), 2)
        compare(findChild(face, "LstEl").count, 1)
    }

    // Kept rows show at once under a line with their age; after a fault the line says so
    // and offers Try again, whose fresh reply replaces the rows and takes the line away.
    function test_kept_rows_line() {
        openFace("WFList_View", {}, { code: 200, wf_list: [{ doc_title: "PO 1" }] })
        Fixture.queueFault()
        const logic = Fixture.open("WFList_View", {})
        const face = showFace("WFList_View", logic)
        const list = findChild(face, "LstWf")
        compare(list.count, 1)
        compare(A11y.name(rowOf(list, 0)), "PO 1")
        const line = findChild(face, "lblKept")
        verify(A11y.name(line).startsWith("As of "), A11y.name(line))
        compare(A11y.role(line), "StaticText")
        tryVerify(() => A11y.name(line).startsWith("Could not reach the server. Showing what was here at "))
        compare(logic.state, "normal")
        const retry = findChild(face, "BtnKeptRetry")
        compare(A11y.name(retry), "Try again")
        compare(A11y.role(retry), "Button")
        verify(A11y.state(retry).showing)
        Fixture.queueJson({ code: 200, wf_list: [{ doc_title: "PO 2" }, { doc_title: "PO 3" }] })
        verify(A11y.press(retry))
        tryCompare(list, "count", 2)
        compare(A11y.name(rowOf(list, 0)), "PO 2")
        compare(Fixture.requestCount(), 3)
        verify(!A11y.state(retry).showing)
        verify(!A11y.state(line).showing)
    }
}
