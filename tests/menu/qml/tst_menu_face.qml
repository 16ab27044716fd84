import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.TestSupport
import "../../support/qml"

// The main menu face over the real logic: the list shows the logic's level, rows carry
// its icons and names, and taps, the bar and the logout question reach the logic.
FaceTestCase {
    name: "MenuFace"
    // A phone of 540 x 960 layout units.
    width: 540 * unit
    height: 960 * unit
    views: "qrc:/qt/qml/Revez/Menu/Views/"

    readonly property var menu: [
        { tmm_no: 1, tmm_parent: "root", tmm_name: "Approvals", tmm_icon: "folder" },
        { tmm_no: 11, tmm_parent: "1", tmm_name: "Workflow", tmm_icon: "workflow",
          tmm_type: "workflow" },
        { tmm_no: 2, tmm_parent: "root", tmm_name: "Odd", tmm_icon: "no-such-icon",
          tmm_type: "mystery" }
    ]

    function make() {
        Fixture.setShared({ menu: menu, last_menu: "", last_menu_title: "" })
        const logic = Fixture.open("MainMenu_view")
        verify(logic)
        return showFace("MainMenu_view", logic)
    }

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

    function test_rows_show_the_level() {
        const face = make()
        const list = control(face, "LstMenuList")
        compare(list.count, face.logic.rows.count)
        compare(A11y.name(row(face, 0)), "Approvals")
        compare(row(face, 0).text, "Approvals")
        const icon = control(row(face, 0), "imgIcon")
        verify(icon.visible)
        compare(String(icon.source), "qrc:/assets/images/IconFolder.png")
        verify(!control(row(face, 1), "imgIcon").visible, "an unknown icon shows none")
        compare(control(face, "actionBar").title, "Main Menu")
    }

    function test_row_taps_reach_the_logic() {
        const face = make()
        mouseClick(row(face, 0))
        compare(face.logic.title, "Approvals")
        compare(control(face, "actionBar").title, "Approvals")
        compare(control(face, "LstMenuList").count, 2)
        compare(A11y.name(row(face, 0)), "Back")
        verify(String(control(row(face, 0), "imgIcon").source).endsWith("IconFolderBack.png"))
        mouseClick(row(face, 1))
        compare(Fixture.topName(), "WFList_View")
    }

    function test_bar_back_and_logout_question() {
        const face = make()
        const bar = control(face, "actionBar")
        mouseClick(row(face, 0))
        mouseClick(bar.backButton)
        compare(face.logic.rows.count, 2, "one level up")
        compare(face.logic.state, "normal")
        mouseClick(bar.backButton)
        compare(face.logic.state, "logout")
        const confirm = control(face, "popupConfirm")
        verify(confirm.visible)
        compare(control(confirm, "lblDetail").text, face.logic.logoutQuestion)
        compare(A11y.name(control(confirm, "BtnYes")), "Yes")
        mouseClick(control(confirm, "BtnNo"))
        compare(face.logic.state, "normal")
        mouseClick(bar.backButton)
        mouseClick(control(confirm, "BtnYes"))
        compare(Fixture.topName(), "CompanySelect_View")
        compare(Fixture.depth(), 1)
    }

    function test_setting_panel() {
        const face = make()
        const logic = face.logic
        mouseClick(control(face, "actionBar").settingButton)
        compare(logic.state, "setting")
        const panel = control(face, "settingPanel")
        tryVerify(() => panel.openness === 1, 5000, "the slide has ended")
        for (let i = 0; i < 4; ++i)
            compare(control(panel, "lblSetting" + i).text, logic.settingLabels[i])
        verify(!control(face, "LstMenuList").enabled, "no row taps under the open panel")
        const logout = control(panel, "BtnLogout")
        compare(A11y.name(logout), "Logout")
        mouseClick(logout)
        compare(logic.state, "logout")
        compare(logic.previous_state, "setting")
    }
}
