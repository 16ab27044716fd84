import QtQuick
import QtTest
import Revez.Core
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// The find bar of the approval lists, driven as a screen reader drives it: the field
// focused by its accessible action and typed into, Sort and its choices, the chips, and
// "Clear search" pressed; what the list then shows read back through the same interface.
FaceTestCase {
    id: testCase
    name: "ApprovalFind"

    readonly property var wfRows: [
        { doc_title: "Café order", wf_workflow_state_desc: "Waiting", hd_transno: "PO-0012", wf_id: 1 },
        { doc_title: "<b>Hot</b> &amp; cold", wf_workflow_state_desc: "Checked", hd_transno: "X-1", wf_id: 2 },
        { doc_title: "Chairs", wf_workflow_state_desc: "Waiting", hd_transno: "PO-0120", wf_id: 3 }
    ]

    function child(item, name) {
        const found = findChild(item, name)
        verify(found !== null, "no " + name)
        return found
    }
    // Focuses the search field by its accessible action and types the text.
    function typeSearch(face, text) {
        const field = child(face, "txtSearchAccessible")
        verify(A11y.act(field, "SetFocus"))
        tryVerify(() => child(face, "txtSearch").activeFocus, 1000, "the field has the focus")
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }
    function titles(list) {
        const out = []
        for (let i = 0; i < list.count; ++i)
            out.push(A11y.name(rowOf(list, i)))
        return out
    }

    function test_search_narrows_marks_and_clears_data() {
        return [
            { tag: "workflow", screen: "WFList_View", detail: "WFDetail_View" },
            { tag: "master", screen: "MasterWFList_View", detail: "MasterWFDetail_View" }
        ]
    }
    function test_search_narrows_marks_and_clears(data) {
        const face = openFace(data.screen, {}, { code: 200, wf_list: testCase.wfRows })
        const list = child(face, "LstWf")
        const field = child(face, "txtSearchAccessible")
        compare(A11y.name(field), "Search")
        compare(A11y.role(field), "EditableText")
        // Nothing typed: the rows as sent, no count line.
        compare(titles(list), ["Café order", "<b>Hot</b> &amp; cold", "Chairs"])
        compare(A11y.name(child(face, "lblFindCount")), "")

        // Accents and case are ignored; the match is bold, the server's text escaped.
        typeSearch(face, "CAFE")
        compare(titles(list), ["Café order"])
        compare(A11y.name(child(face, "lblFindCount")), "1 of 3 shown")
        compare(A11y.role(child(face, "lblFindCount")), "StatusBar")
        compare(A11y.description(field), "1 of 3 shown")
        const title = child(rowOf(list, 0), "lblDocTitle")
        compare(title.text, "<b><u>Café</u></b> order")
        compare(title.textFormat, Text.StyledText)

        // Markup in a title is text: found as typed, shown escaped.
        for (let i = 0; i < 4; ++i)
            keyClick(Qt.Key_Backspace)
        typeSearch(face, "cold")
        compare(titles(list), ["<b>Hot</b> &amp; cold"])
        compare(child(rowOf(list, 0), "lblDocTitle").text,
                "&lt;b&gt;Hot&lt;/b&gt; &amp;amp; <b><u>cold</u></b>")

        // The tap pushes the row shown, as the server sent it.
        mouseClick(rowOf(list, 0))
        compare(Fixture.topName(), data.detail)
        compare(Fixture.topData().wf_id, 2)
    }

    function test_no_match_and_clear_search() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: testCase.wfRows })
        const list = child(face, "LstWf")
        typeSearch(face, "po-0012 xyz")
        compare(list.count, 0)
        const noMatch = child(face, "lblNoMatch")
        verify(noMatch.visible)
        compare(A11y.name(noMatch), "No row matches \"po-0012 xyz\"")
        compare(A11y.name(child(face, "lblFindCount")), "0 of 3 shown")
        verify(A11y.press(child(face, "BtnClearSearch")))
        compare(titles(list), ["Café order", "<b>Hot</b> &amp; cold", "Chairs"])
        compare(child(face, "txtSearch").text, "")
        verify(!noMatch.visible)
        compare(child(rowOf(list, 0), "lblDocTitle").textFormat, Text.PlainText)
    }

    function test_sort_menu() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: testCase.wfRows })
        const list = child(face, "LstWf")
        const sort = child(face, "BtnSort")
        compare(A11y.name(sort), "Sort")
        compare(A11y.description(sort), "As sent")
        verify(A11y.press(sort))
        const menu = child(face, "sortMenu")
        tryVerify(() => menu.opened, 2000, "the menu opens")
        const descending = child(menu.contentItem, "sortChoice2")
        compare(A11y.name(descending), "Title descending")
        compare(A11y.role(descending), "RadioButton")
        verify(!A11y.state(descending).checked)
        verify(A11y.state(child(menu.contentItem, "sortChoice0")).checked)
        verify(A11y.press(descending))
        tryVerify(() => !menu.visible, 2000, "the menu closes")
        compare(titles(list), ["Chairs", "Café order", "<b>Hot</b> &amp; cold"])
        compare(A11y.description(sort), "Title descending")
        // The sort holds under a search; "As sent" gives the server's order back.
        typeSearch(face, "po")
        compare(titles(list), ["Chairs", "Café order"])
        verify(A11y.press(sort))
        tryVerify(() => menu.opened, 2000, "the menu opens again")
        verify(A11y.press(child(menu.contentItem, "sortChoice0")))
        compare(titles(list), ["Café order", "Chairs"])
    }

    function test_state_chips() {
        const face = openFace("WFList_View", {}, { code: 200, wf_list: testCase.wfRows })
        const list = child(face, "LstWf")
        const waiting = child(face, "chip_0_Waiting")
        const checked = child(face, "chip_0_Checked")
        compare(A11y.name(waiting), "Waiting, 2")
        compare(A11y.name(checked), "Checked, 1")
        compare(A11y.role(waiting), "CheckBox")
        verify(!A11y.state(waiting).checked)
        verify(A11y.press(waiting))
        verify(A11y.state(child(face, "chip_0_Waiting")).checked)
        compare(titles(list), ["Café order", "Chairs"])
        compare(A11y.name(child(face, "lblFindCount")), "2 of 3 shown")
        // The counts follow the search.
        typeSearch(face, "chairs")
        compare(A11y.name(child(face, "chip_0_Waiting")), "Waiting, 1")
        compare(A11y.name(child(face, "chip_0_Checked")), "Checked, 0")
        compare(titles(list), ["Chairs"])
    }

    function test_leave_type_chips_and_search() {
        const face = openFace("ELeaveList_View", {}, { code: 200, el_list: [
            { emp_name: "Zoë Tan", lv_type: "Annual", lv_date_from: "2026-01-05", lv_date_to: "2026-01-07", lv_id: 7 },
            { emp_name: "Ben Lee", lv_type: "Sick", lv_date_from: "2026-02-01", lv_date_to: "2026-02-01", lv_id: 8 },
            { emp_name: "Ana Ong", lv_type: "Annual", lv_date_from: "2026-03-01", lv_date_to: "2026-03-02", lv_id: 9 }
        ] })
        const list = child(face, "LstEl")
        verify(A11y.press(child(face, "chip_0_Annual")))
        compare(titles(list), ["Zoë Tan", "Ana Ong"])
        typeSearch(face, "zoe")
        compare(titles(list), ["Zoë Tan"])
        compare(child(rowOf(list, 0), "lblEmpName").text, "<b><u>Zoë</u></b> Tan")
        // Digits as typed: a date of the row.
        const field = child(face, "txtSearch")
        field.clear()
        typeSearch(face, "2026-03")
        compare(titles(list), ["Ana Ong"])
        // Sorted by name, ascending, accents aside.
        field.clear()
        verify(A11y.press(child(face, "chip_0_Annual")))
        verify(A11y.press(child(face, "BtnSort")))
        const menu = child(face, "sortMenu")
        tryVerify(() => menu.opened, 2000, "the menu opens")
        compare(A11y.name(child(menu.contentItem, "sortChoice1")), "Name ascending")
        verify(A11y.press(child(menu.contentItem, "sortChoice1")))
        compare(titles(list), ["Ana Ong", "Ben Lee", "Zoë Tan"])
        mouseClick(rowOf(list, 0))
        compare(Fixture.topName(), "ELeaveDetail_View")
        compare(Fixture.topData().lv_id, 9)
    }
}
