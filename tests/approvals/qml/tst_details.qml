import QtQuick
import QtTest
import Revez.Core
import Revez.Ui
import Revez.Approvals.Views
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// The detail faces over the real detail logic: rows, captions and buttons show what the
// logic says, and taps reach its handlers.
FaceTestCase {
    id: testCase
    name: "ApprovalDetails"

    readonly property var wfRow: ({ wf_id: "W1", doc_type: "PO", hd_transno: "T1", hd_type1: "AP",
                                    hd_type2: "B", wf_choice1: "Approve", wf_choice2: "Reject",
                                    wf_choice3: "Hold", wf_workflow_state_desc: "Over {GREATER} 5" })

    // Scrolls the header area until the item is on the screen, as a finger would.
    function tap(face, item) {
        waitForLayout(face)
        const header = findChild(face, "GrpHeader")
        const y = item.mapToItem(header.contentItem, 0, 0).y
        header.contentY = Math.max(0, Math.min(y, header.contentHeight - header.height))
        mouseClick(item)
    }

    // A click on a popup's button once the popup that just opened is laid out.
    function press(face, button) {
        waitForLayout(face)
        mouseClick(button)
    }

    function test_workflow_header_and_choices() {
        const face = openFace("WFDetail_View", wfRow, { code: 200, type: "PO", doc_header: {
            doc_type: "Order", cust_code: "S9", cust_name: "Supplies Ltd", doc_amount: 3,
            store_code: "", store_name: "Main" } })
        const logic = face.logic
        compare(findChild(face, "lblStateDesc").text, "Over > 5")
        compare(findChild(face, "lblCustomerCaption").text, "Supplier")
        compare(findChild(face, "lblCustomer").text, "S9:Supplies Ltd")
        compare(findChild(face, "lblAmount").text, "3.00")
        compare(findChild(face, "lblStore").text, "")
        compare(findChild(face, "lblDocType").text, "PO - Order")
        // Values take the header area less the 160-unit caption column.
        const header = findChild(face, "GrpHeader")
        compare(findChild(face, "lblAmount").width, header.width - 160 * unit)

        // Three choices: two in the first row, one in the second.
        const rowOne = findChild(face, "GrpChoiceRow1")
        const rowTwo = findChild(face, "GrpChoiceRow2")
        verify(findChild(rowOne, "BtnChoice1") && findChild(rowOne, "BtnChoice2"))
        verify(!findChild(rowOne, "BtnChoice3"))
        const hold = findChild(rowTwo, "BtnChoice3")
        compare(hold.text, "Hold")
        compare(A11y.name(hold), "Hold")

        tap(face, hold)
        compare(logic.state, "confirm")
        const confirm = findChild(face, "popupConfirmAction")
        compare(findChild(confirm, "lblDetail").text, "Confirm select Hold ?")
        press(face, findChild(confirm, "BtnNo"))
        compare(logic.state, "normal")
        compare(Fixture.requestCount(), 1)

        Fixture.queueJson({ code: 200 })
        tap(face, findChild(rowOne, "BtnChoice2"))
        press(face, findChild(confirm, "BtnYes"))
        tryCompare(logic, "state", "alert")
        compare(Fixture.lastField("action"), "Reject")
        compare(Fixture.lastField("state"), "2")
        const alert = findChild(face, "popupAlert")
        compare(findChild(alert, "lblDetail").text, "Workflow Run Successful.")
        verify(String(alert.imgAlert.source).endsWith("alert_blue.png"))
        press(face, findChild(alert, "BtnClose"))
        compare(Fixture.topName(), "MainMenu_view")
    }

    function test_lines_popup() {
        const face = openFace("WFDetail_View", wfRow, { code: 200, doc_header: {}, doc_details: [
            { product_code: "P1", product_name: "Bolt", product_desc: "x", quantity: 2, amount: 7 },
            { product_code: "", product_desc: "Freight", quantity: "1", amount: 12.5 }
        ] })
        const logic = face.logic
        const lines = findChild(face, "BtnLines")
        compare(A11y.name(lines), "Lines")
        tap(face, lines)
        compare(logic.state, "wFDetail")
        const popup = findChild(face, "popupWFDetail")
        verify(popup.visible)
        compare(popup.opacity, 0.9)
        const area = findChild(popup, "GrpDataDetail")
        const first = findChild(area, "lineRow0")
        compare(findChild(first, "lblDescription").text, "P1:Bolt")
        compare(findChild(first, "lblQuantity").text, "2")
        compare(findChild(first, "lblAmount").text, "7.00")
        compare(findChild(findChild(area, "lineRow1"), "lblDescription").text, "Freight")
        compare(first.width, area.width * 0.95)
        // Two lines make a short card in the middle, backed opaque: the screen beneath
        // shows faintly around it, never through the lines.
        const card = findChild(popup, "card")
        verify(card.y > 0 && card.y + card.height < popup.height, "the scrim shows above and below")
        verify(area.height >= area.contentHeight, "both lines show without scrolling")
        verify(area.height < area.contentHeight + popup.lineHeight, "no room left empty for a third")
        const backing = findChild(face, "solidBacking")
        verify(backing && backing.visible)
        const at = card.mapToItem(backing.parent, 0, 0)
        compare(Qt.rect(backing.x, backing.y, backing.width, backing.height), Qt.rect(at.x, at.y, card.width, card.height))
        compare(backing.color, card.color)
        // On a small phone the captions shrink to their columns rather than run together.
        face.width = 320 * unit
        for (const name of ["captionDescription", "captionQty", "captionAmount"]) {
            const caption = findChild(popup, name)
            verify(!caption.truncated && caption.contentWidth <= caption.width + 0.5, name + " fits its column whole")
        }

        const close = findChild(popup, "BtnClose")
        compare(A11y.name(close), "Close")
        mouseClick(close)
        compare(logic.state, "normal")
        verify(!popup.visible)
        tap(face, lines)
        compare(findChild(face, "popupWFDetail"), popup, "the same popup shows again")
    }

    function test_master_rows_by_kind() {
        const face = openFace("MasterWFDetail_View", wfRow, { code: 200, doc_header: {
            dcode: "D1", dname: "Acme", masttype: "creditor", dlimit: 5000, currcode: "MYR",
            termname: "30 days", taxcode: "SR", dprice: 1 } })
        compare(findChild(face, "lblLimit").text, "5000.00")
        compare(findChild(face, "lblTerm").text, "30 days")
        compare(findChild(face, "lblPrice"), null)
        compare(findChild(face, "lblPriceCaption"), null)
        compare(findChild(face, "BtnLines"), null)
    }

    function test_leave_detail_and_remark() {
        const face = openFace("ELeaveDetail_View", { lv_id: "L1", lv_hd_id: "H1", emp_id: "E1" },
                              { code: 200, lv_date_from: "2026-01-04", doc_header: {
                                  emp_name: "Ana", dayfrom: "1", lv_half_day: "1", lv_half_category: "2" } })
        const logic = face.logic
        compare(findChild(face, "lblDateFrom").text, "2026-01-04 (Sunday)")
        compare(findChild(face, "lblDays").text, "Half Day (2nd Half)")
        const header = findChild(face, "GrpHeader")
        compare(findChild(face, "lblEmployee").width, header.width - 140 * unit)

        const approve = findChild(face, "BtnApprove")
        const reject = findChild(face, "BtnReject")
        const remark = findChild(face, "txtRemark")
        compare(A11y.name(remark), "Remark")
        compare(remark.width, header.width - 140 * unit)
        // The faint buttons come with a line, in full contrast, that says what they wait for.
        const hint = findChild(face, "lblDecisionHint")
        verify(!approve.enabled && !reject.enabled)
        verify(hint.visible)
        compare(hint.text, "Write a remark to approve or reject.")
        compare(A11y.description(approve), "write a remark first, unavailable")
        tap(face, remark)
        keyClick("O")
        compare(logic.txtRemark, "O")
        verify(approve.enabled && reject.enabled)
        verify(!hint.visible)
        compare(A11y.description(approve), "")
        keyClick(Qt.Key_Backspace)
        compare(logic.txtRemark, "")
        verify(!approve.enabled && !reject.enabled)
        verify(hint.visible)

        logic.txtRemark = "Fine"
        compare(remark.text, "Fine")
        tap(face, approve)
        compare(logic.state, "confirm")
        compare(findChild(findChild(face, "popupConfirmAction"), "lblDetail").text, "Confirm Approve ?")
    }

    // The decision buttons sit in the fixed action area at the bottom, inside the window,
    // also in phone landscape and in size mode "small"; the body keeps room and scrolls.
    function test_decisions_stay_in_reach_data() {
        const five = Object.assign({}, wfRow, { wf_choice4: "Return", wf_choice5: "Escalate" })
        const leave = { lv_id: "L1", lv_hd_id: "H1", emp_id: "E1" }
        const rows = []
        for (const size of [{ name: "phone landscape", w: 960, h: 540, mode: "big" },
                            { name: "small portrait", w: 360, h: 640, mode: "small" }]) {
            rows.push({ tag: size.name + " workflow", size: size, screen: "WFDetail_View", row: five,
                        buttons: ["BtnChoice1", "BtnChoice2", "BtnChoice3", "BtnChoice4", "BtnChoice5"] })
            rows.push({ tag: size.name + " leave", size: size, screen: "ELeaveDetail_View", row: leave,
                        buttons: ["BtnApprove", "BtnReject"] })
        }
        return rows
    }
    function test_decisions_stay_in_reach(data) {
        Fixture.setSizeMode(data.size.mode)
        Fixture.queueJson({ code: 200, doc_header: { doc_type: "Order", emp_name: "Ana",
                                                     lv_note: "A long reason ".repeat(40) } })
        const logic = Fixture.open(data.screen, data.row)
        const comp = Qt.createComponent(views + data.screen + ".qml")
        const face = createTemporaryObject(comp, testCase, { logic: logic, width: data.size.w * unit,
                                                             height: data.size.h * unit })
        tryCompare(logic, "state", "normal")
        const actions = findChild(face, "GrpActions")
        verify(actions.visible)
        const header = findChild(face, "GrpHeader")
        verify(header.height > 0, "the body keeps room")
        const area = actions.mapToItem(face, 0, 0)
        verify(area.y + actions.height <= face.height + 0.5)
        verify(header.mapToItem(face, 0, header.height).y <= area.y + 0.5, "the body ends above the actions")
        // Every button can be brought into the action area: where stacked labels make the
        // buttons taller than the area, the area itself scrolls to them.
        const scroll = findChild(actions, "GrpActionsScroll")
        for (const name of data.buttons) {
            const button = findChild(actions, name)
            verify(button && button.visible, name)
            const inArea = button.mapToItem(scroll.contentItem, 0, 0).y
            scroll.contentY = Math.max(0, Math.min(inArea, scroll.contentHeight - scroll.height))
            if (scroll.contentHeight > scroll.height)
                verify(scroll.interactive, "the action area scrolls")
            // The rows lay their buttons out in a pass of their own: let it settle.
            tryVerify(() => {
                const top = actions.mapToItem(face, 0, 0).y
                const at = button.mapToItem(face, 0, 0)
                return at.y >= top - 0.5 && at.y + button.height <= top + actions.height + 0.5
            }, 2000, name + " in the action area")
            const at = button.mapToItem(face, 0, 0)
            verify(at.x >= 0 && at.x + button.width <= face.width + 0.5, name + " inside the width")
        }
    }

    function test_actions_area_scrolls_when_it_cannot_fit() {
        Fixture.setSizeMode("small")
        const five = Object.assign({}, wfRow, { wf_choice4: "Return", wf_choice5: "Escalate" })
        Fixture.queueJson({ code: 200, doc_header: {} })
        const logic = Fixture.open("WFDetail_View", five)
        const face = createTemporaryObject(Qt.createComponent(views + "WFDetail_View.qml"), testCase,
                                           { logic: logic, width: 640 * unit, height: 360 * unit })
        tryCompare(logic, "state", "normal")
        waitForLayout(face)
        const actions = findChild(face, "GrpActions")
        const header = findChild(face, "GrpHeader")
        verify(actions.mapToItem(face, 0, actions.height).y <= face.height + 0.5)
        // At most half of the main area, the rest for the body; the buttons scroll.
        verify(actions.height <= findChild(face, "GrpMain").height / 2 + 0.5)
        verify(header.height > 0)
        const scroll = findChild(actions, "GrpActionsScroll")
        verify(scroll.interactive)
        verify(scroll.contentHeight > scroll.height)
        compare(findChild(face, "BtnChoice5").text, "Escalate")
    }
}
