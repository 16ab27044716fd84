import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.TestSupport
import "../../support/qml"

// The login face over the real logic: it shows what the logic holds and hands every tap
// and key to it.
FaceTestCase {
    name: "LoginFace"
    // A phone of 540 x 960 layout units.
    width: 540 * unit
    height: 960 * unit
    views: "qrc:/qt/qml/Revez/Company/Views/"

    readonly property var twoCompanies: [
        { comp_name: "One", comp_id: 1 },
        { comp_name: "Two", comp_id: "2" }
    ]

    // Pushed with a registration reply of these companies, for a profile on the scripted
    // server with these remembered sign-ins.
    function make(companies, logins) {
        Fixture.addProfile("Head office", "C1")
        Fixture.remember("C1", logins)
        Fixture.setShared({ company_name: "Head office", server: "scripted", cust_id: "C1" })
        const logic = Fixture.open("Login_View", { code: 200, company_list: companies })
        verify(logic)
        return showFace("Login_View", logic)
    }

    function control(face, name) {
        const item = findChild(face, name)
        verify(item, name)
        return item
    }

    function test_shows_the_logic() {
        const face = make(twoCompanies,
                          [{ username: "ann", password: "pw", comp_id: 1, last_login: 1 }])
        const logic = face.logic
        const spinner = control(face, "SpiCompanySelection")
        compare(spinner.count, 2)
        compare(spinner.currentText, "One")
        compare(control(face, "txtUsername").text, "ann")
        compare(control(face, "txtPassword").text, "pw")
        compare(control(face, "txtPassword").echoMode, TextInput.Password)
        verify(control(face, "ChkKeep").checked)
        verify(control(face, "BtnLogin").enabled)
        verify(!control(face, "lblNoCompany").visible)

        logic.spiCompanySelectionChangeHandler(1)
        compare(spinner.currentIndex, 1)
        compare(control(face, "txtUsername").text, "")
        compare(control(face, "txtPassword").text, "")
        verify(!control(face, "ChkKeep").checked)
    }

    function test_accessible_names() {
        const face = make(twoCompanies, [])
        compare(A11y.name(control(face, "SpiCompanySelection")), "Company")
        compare(A11y.name(control(face, "txtUsername")), "Username")
        compare(A11y.name(control(face, "txtPassword")), "Password")
        compare(A11y.name(control(face, "ChkKeep")), "Remember me")
        compare(A11y.name(control(face, "BtnLogin")), "Login")
    }

    function test_typing_and_enter_reach_the_logic() {
        const face = make(twoCompanies, [])
        const logic = face.logic
        const user = control(face, "txtUsername")
        const password = control(face, "txtPassword")
        const sent = Fixture.requestCount()
        mouseClick(user)
        verify(user.activeFocus)
        keyClick("a")
        keyClick("l")
        compare(logic.txtUsername, "al")
        keyClick(Qt.Key_Return)
        verify(password.activeFocus, "Enter moves to the password")
        keyClick("x")
        compare(logic.txtPassword, "x")
        keyClick(Qt.Key_Return)
        verify(control(face, "BtnLogin").activeFocus, "Enter moves to the button")
        compare(logic.state, "normal", "Enter in the password does not sign in")
        compare(Fixture.requestCount(), sent)

        mouseClick(control(face, "ChkKeep"))
        verify(logic.chkKeep)
    }

    function test_login_tap_signs_in() {
        const face = make(twoCompanies, [])
        const logic = face.logic
        logic.txtUsername = "ali"
        logic.txtPassword = "pw"
        compare(control(face, "txtUsername").text, "ali")
        const before = Fixture.requestCount()
        mouseClick(control(face, "BtnLogin"))
        tryVerify(() => Fixture.requestCount() === before + 1)
        compare(Fixture.lastField("username"), "ali")
        tryVerify(() => Fixture.topName() === "MainMenu_view")
    }

    function test_alert_blanks_the_fields() {
        const face = make(twoCompanies, [])
        const logic = face.logic
        logic.txtUsername = "ali"
        mouseClick(control(face, "BtnLogin"))
        compare(logic.state, "alert")
        const alert = control(face, "popupAlert")
        verify(alert.visible)
        compare(control(alert, "lblDetail").text, logic.alert_detail)
        compare(control(face, "txtUsername").text, "")
        mouseClick(control(alert, "BtnClose"))
        compare(logic.state, "normal")
        verify(!alert.visible)
        compare(control(face, "txtUsername").text, "ali")
    }

    function test_no_company_to_sign_in_to() {
        const face = make([], [])
        const label = control(face, "lblNoCompany")
        verify(label.visible)
        compare(label.text, face.logic.noCompanyText)
        verify(!control(face, "BtnLogin").enabled)
        verify(!control(face, "SpiCompanySelection").enabled)
    }

    function test_bar_buttons() {
        const face = make(twoCompanies, [])
        const logic = face.logic
        const bar = control(face, "actionBar")
        mouseClick(bar.settingButton)
        compare(logic.state, "setting")
        verify(!control(face, "loginForm").enabled, "the form is out of use under the panel")
        verify(!control(face, "BtnLogout").visible, "the login screen has no logout")
        compare(control(face, "lblSetting0").text, logic.settingLabels[0])
        mouseClick(bar.backButton)
        compare(Fixture.topName(), "CompanySelect_View")
    }
}
