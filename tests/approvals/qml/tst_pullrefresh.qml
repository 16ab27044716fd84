import QtQuick
import QtTest
import Revez.Core
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// Pull-to-refresh over a real list screen: a drag down past the top sends the list
// request again with the small indicator at the top (never the loading overlay), and
// its reply replaces the rows; a short drag does nothing; the setting panel's "Refresh"
// does the same for a screen reader; the list's fault path stays.
FaceTestCase {
    id: testCase
    name: "PullRefresh"

    function rows(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ doc_title: "PO " + i, wf_workflow_state_desc: "Waiting", wf_id: i })
        return out
    }

    // A finger put on the list near its top and moved straight down by `distance`.
    function pullDown(list, distance) {
        const x = list.width / 2
        let y = 20
        mousePress(list, x, y)
        const steps = 12
        for (let i = 1; i <= steps; ++i) {
            y = 20 + distance * i / steps
            mouseMove(list, x, y, 16)
        }
        mouseRelease(list, x, y, Qt.LeftButton, Qt.NoModifier, 16)
    }

    function test_pull_past_the_top_refreshes_in_place() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: rows(2) })
        const logic = face.logic
        const list = findChild(face, "LstWf")
        compare(list.count, 2)
        compare(Fixture.requestCount(), 1)

        // Not far enough: nothing goes out.
        pullDown(list, 40 * unit)
        wait(50)
        compare(Fixture.requestCount(), 1)

        let states = []
        const watch = function() { states.push(logic.state) }
        logic.stateChanged.connect(watch)
        Fixture.queueJson({ code: 200, wf_list: rows(3) }, 400)
        pullDown(list, 400 * unit)
        tryCompare(logic, "refreshing", true)
        tryVerify(() => Fixture.requestCount() === 2)
        compare(Fixture.lastPath(), "/revezezazid/workflow/getWorkflowList")
        compare(Fixture.lastField("role_no"), "3")
        // The spinner at the top, named for a screen reader; no loading overlay.
        const indicator = findChild(face, "refreshIndicator")
        verify(indicator.visible)
        compare(A11y.name(indicator), "Refreshing")
        compare(A11y.role(indicator), "Indicator")
        verify(A11y.showing(face).indexOf("Loading") < 0)
        compare(logic.state, "normal")
        // The rows stay while the list is fetched, then the reply replaces them.
        compare(list.count, 2)
        tryCompare(list, "count", 3)
        compare(logic.refreshing, false)
        verify(!indicator.visible)
        logic.stateChanged.disconnect(watch)
        compare(states.indexOf("loading"), -1)
    }

    function test_refresh_from_the_setting_panel() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: rows(1) })
        const logic = face.logic
        logic.settingButtonHandler()
        compare(logic.state, "setting")
        tryVerify(() => findChild(face, "settingPanel").openness === 1, 5000, "the slide has ended")
        const button = findChild(face, "BtnRefresh")
        verify(button.visible)
        compare(A11y.name(button), "Refresh")
        Fixture.queueJson({ code: 200, wf_list: rows(4) })
        verify(A11y.press(button))
        compare(logic.state, "normal")
        compare(logic.refreshing, true)
        tryVerify(() => Fixture.requestCount() === 2)
        tryCompare(findChild(face, "LstWf"), "count", 4)
    }

    // The list's own paths stay: a fault shows its alert, a reply with another code its
    // empty alert.
    function test_fault_and_empty_paths_stay() {
        const face = openFace("ELeaveList_View", {}, { code: 200, el_list: [{ emp_name: "Ana" }] })
        const logic = face.logic
        Fixture.queueFault()
        pullDown(findChild(face, "LstEl"), 400 * unit)
        tryCompare(logic, "state", "alert")
        compare(logic.alert_detail, "Fail, please try again.")
        compare(logic.refreshing, false)
        logic.alertCloseHandler()
        // Closing sends the list again, with the loading overlay as the first time.
        compare(logic.state, "loading")
        tryVerify(() => Fixture.requestCount() === 3)
        tryCompare(logic, "state", "normal")

        Fixture.queueJson({ code: 500 })
        logic.refreshHandler()
        tryCompare(logic, "state", "empty")
        compare(logic.alert_detail, "No E-Leave right now, thank you.")
    }
}
