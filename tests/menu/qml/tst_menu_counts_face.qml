import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.TestSupport
import "../../support/qml"

// Counts on the main menu's face: the level shows at once, the counts come after; a
// screen reader hears "3 waiting" on a row and on the folder above it; the switch in the
// setting panel is a check box that turns them off.
FaceTestCase {
    name: "MenuCountsFace"
    width: 540 * unit
    height: 960 * unit
    views: "qrc:/qt/qml/Revez/Menu/Views/"

    readonly property var menu: [
        { tmm_no: 1, tmm_parent: "root", tmm_name: "Approvals", tmm_icon: "folder" },
        { tmm_no: 11, tmm_parent: "1", tmm_name: "Workflow", tmm_icon: "workflow",
          tmm_type: "workflow" },
        { tmm_no: 2, tmm_parent: "root", tmm_name: "Messages", tmm_icon: "broadcast_message",
          tmm_type: "broadcast_message" },
        { tmm_no: 3, tmm_parent: "root", tmm_name: "Stock", tmm_icon: "enquiry",
          tmm_type: "stock_balance_enquiry" }
    ]

    function control(parent, name) {
        const item = findChild(parent, name)
        verify(item, name)
        return item
    }

    function row(face, index) {
        const list = control(face, "LstMenuList")
        list.forceLayout()
        const item = list.itemAtIndex(index)
        verify(item, "row " + index)
        return item
    }

    function make() {
        Fixture.setShared({ menu: menu, last_menu: "", last_menu_title: "" })
        Fixture.queueJsonFor("/revezezazid/workflow/getWorkflowList",
                             { code: 200, wf_list: [{ wf_id: 1 }, { wf_id: 2 }, { wf_id: 3 }] }, 200)
        Fixture.queueJsonFor("/revezezazid/message/getMessageList",
                             { code: 200, message_list: [{ msg_read: "1" }, { msg_read: 0 }] }, 200)
        const logic = Fixture.open("MainMenu_view")
        verify(logic)
        return showFace("MainMenu_view", logic)
    }

    function test_counts_come_after_the_first_frame() {
        const face = make()
        // The level is there before any count.
        compare(A11y.name(row(face, 0)), "Approvals")
        compare(A11y.description(row(face, 0)), "")
        verify(!control(row(face, 0), "waitingBadge").visible)

        tryCompare(face.logic.rows, "count", 3)
        tryVerify(() => A11y.description(row(face, 0)) === "3 waiting", 5000)
        compare(A11y.description(row(face, 1)), "1 waiting")
        compare(A11y.description(row(face, 2)), "")
        const badge = control(row(face, 0), "waitingBadge")
        verify(badge.visible)
        compare(control(badge, "lblWaiting").text, "3")
        verify(!control(row(face, 2), "waitingBadge").visible)
        // The name stays the row's name; the count is said after it.
        compare(A11y.name(row(face, 1)), "Messages")

        mouseClick(row(face, 0))
        compare(A11y.description(row(face, 1)), "3 waiting")
        compare(A11y.description(row(face, 0)), "", "the Back row counts nothing")
    }

    function test_switch_turns_the_counts_off() {
        const face = make()
        tryVerify(() => A11y.description(row(face, 0)) === "3 waiting", 5000)
        face.logic.settingButtonHandler()
        tryVerify(() => control(face, "settingPanel").openness === 1, 5000, "the slide has ended")
        const sw = control(face, "SwCheckNewItems")
        verify(sw.visible)
        compare(A11y.name(sw), "Check for new items")
        compare(A11y.role(sw), "CheckBox")
        verify(A11y.state(sw).checked)
        verify(A11y.act(sw, "Toggle"))
        compare(face.logic.checkNewItems, false)
        verify(!A11y.state(sw).checked)
        compare(A11y.description(row(face, 0)), "")
        verify(!control(row(face, 0), "waitingBadge").visible)
        verify(A11y.act(sw, "Toggle"))
        compare(face.logic.checkNewItems, true)
    }
}
