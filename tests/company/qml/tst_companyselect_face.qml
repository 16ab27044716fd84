import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.TestSupport
import "../../support/qml"

// The company selection face over the real logic: overlays follow the state, the editor
// shows the logic's form, and taps reach the handlers.
FaceTestCase {
    name: "CompanySelectFace"
    views: "qrc:/qt/qml/Revez/Company/Views/"
    // A phone of 540 x 960 layout units.
    width: 540 * unit
    height: 960 * unit

    // The screen made as the bottom of the stack over these profiles (all on the scripted
    // server), while the keychain holding the store's key answers or not.
    function open(names, keychainLocked) {
        for (const name of names)
            Fixture.addProfile(name, "C-" + name)
        if (keychainLocked)
            Fixture.lockKeychain()
        const logic = Fixture.open("CompanySelect_View")
        verify(logic)
        return logic
    }

    function make(names) {
        return showFace("CompanySelect_View", open(names, false))
    }

    function control(face, name) {
        const item = findChild(face, name)
        verify(item, name)
        return item
    }

    function test_empty_company_alert_follows_the_state() {
        const face = make([])
        compare(face.logic.state, "emptyCompany")
        const popup = control(face, "popupEmptyCompany")
        verify(popup.visible)
        mouseClick(control(popup, "BtnClose"))
        compare(face.logic.state, "normal")
        verify(!popup.visible)
    }

    function test_rows_show_the_profiles_and_a_tap_registers() {
        const face = make(["Alpha", "Beta"])
        const list = control(face, "LstCompanyList")
        compare(list.count, 2)
        tryVerify(() => list.itemAtIndex(1) !== null)
        compare(A11y.name(list.itemAtIndex(1)), "Beta")
        Fixture.queueJson({ code: 200 }, 150)
        const before = Fixture.requestCount()
        mouseClick(list.itemAtIndex(1))
        compare(face.logic.state, "loading")
        verify(control(face, "popupLoading").visible)
        tryVerify(() => Fixture.topName() === "Login_View", 3000)
        compare(Fixture.requestCount(), before + 1)
    }

    function test_editor_add_then_edit() {
        const face = make(["Alpha"])
        const bar = control(face, "actionBar")
        mouseClick(bar.settingButton)
        compare(face.logic.state, "add")
        const editor = control(face, "grpEditor")
        tryVerify(() => editor.openness === 1, 5000, "the slide has ended")
        verify(!control(face, "LstCompanyList").enabled)
        verify(!control(face, "BtnDelete").visible)
        const cust = control(face, "txtCustId")
        compare(cust.echoMode, TextInput.Normal)

        const name = control(face, "txtCompanyName")
        mouseClick(name)
        keyClick("B")
        keyClick(Qt.Key_Return)
        verify(control(face, "txtServerAddress").activeFocus)
        keyClick("h")
        keyClick(Qt.Key_Return)
        verify(cust.activeFocus)
        keyClick("7")
        keyClick(Qt.Key_Return)
        verify(control(face, "BtnSave").activeFocus)
        compare(face.logic.txtCompanyName, "B")
        compare(face.logic.txtServerAddress, "h")
        compare(face.logic.txtCustId, "7")

        mouseClick(control(face, "BtnSave"))
        compare(face.logic.state, "edit")
        compare(Fixture.storedCount(), 2)
        compare(cust.echoMode, TextInput.Password)
        verify(control(face, "BtnDelete").visible)
        verify(control(face, "BtnNew").visible)
        const editList = control(face, "LstCompanyEditList")
        compare(editList.count, 2)
        compare(findChild(editList.itemAtIndex(1), "rowBackground").color, "#cccccc")
        compare(findChild(editList.itemAtIndex(0), "rowBackground").color, "#e6e7e8")

        mouseClick(control(face, "BtnDelete"))
        compare(face.logic.state, "add")
        compare(Fixture.storedCount(), 1)
        compare(cust.text, "")
    }

    // While the keychain cannot be reached, the alert says the companies are locked and
    // its button tries again; once the keychain answers, the profiles show.
    function test_locked_keychain_offers_to_try_again() {
        const logic = open(["Alpha", "Beta"], true)
        const face = showFace("CompanySelect_View", logic)
        tryCompare(logic, "state", "alert")
        const popup = control(face, "popupAlert")
        verify(popup.visible)
        compare(popup.detail, logic.emptyListText)
        verify(popup.detail.indexOf("locked") >= 0)
        const button = control(popup, "BtnClose")
        compare(button.text, "Try again")
        compare(control(face, "LstCompanyList").count, 0)
        Fixture.unlockKeychain()
        mouseClick(button)
        tryCompare(logic, "state", "normal")
        compare(control(face, "LstCompanyList").count, 2)
    }

    function test_missing_field_alert_and_close() {
        const face = make(["Alpha"])
        face.logic.settingButtonHandler()
        tryVerify(() => control(face, "grpEditor").openness === 1, 5000, "the slide has ended")
        mouseClick(control(face, "BtnSave"))
        compare(face.logic.state, "alert")
        const popup = control(face, "popupAlert")
        verify(popup.visible)
        compare(popup.detail, "Please fill in all information")
        mouseClick(control(popup, "BtnClose"))
        compare(face.logic.state, "add")
    }

    function test_closing_the_editor_enables_the_list_again() {
        const face = make(["Alpha"])
        face.logic.settingButtonHandler()
        const editor = control(face, "grpEditor")
        tryVerify(() => editor.openness === 1, 5000, "the slide has ended")
        mouseClick(control(face, "actionBar").settingButton)
        compare(face.logic.state, "normal")
        tryCompare(editor, "openness", 0)
        tryVerify(() => control(face, "LstCompanyList").enabled)
    }

    function test_accessible_names() {
        const face = make(["Alpha"])
        face.logic.settingButtonHandler()
        compare(A11y.name(control(face, "txtCompanyName")), "Company name")
        compare(A11y.name(control(face, "txtServerAddress")), "Server address")
        compare(A11y.name(control(face, "txtCustId")), "Customer ID")
        compare(A11y.name(control(face, "BtnSave")), "Save")
        face.logic.editListClickHandler(0)
        compare(A11y.name(control(face, "BtnNew")), "New")
        compare(A11y.name(control(face, "BtnDelete")), "Delete")
    }
}
