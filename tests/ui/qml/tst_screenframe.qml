import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.Core
import Revez.Ui
import Revez.Test

// The screen frame face over a recording screen logic: the bar, the overlays and the
// setting panel follow the logic, and every tap and slide reaches it.
TestCase {
    id: testCase
    name: "ScreenFrame"
    width: 600
    height: 900
    visible: true
    when: windowShown

    readonly property real unit: 1.5

    // The logic is declared after the frame so that the frame goes first when the
    // fixture is destroyed, as a face leaves before its retired logic.
    Component {
        id: fixtureComp
        Item {
            property alias frame: frame
            width: 600
            height: 900

            ScreenFrame {
                id: frame
                logic: screenLogic
                width: 600
                height: 900
                settingLabels: ["Demo Trading Sdn Bhd", "alice", "Manager"]

                MouseArea {
                    objectName: "contentTap"
                    anchors.fill: parent
                    property int taps: 0
                    onClicked: taps++
                }
                Column {
                    width: parent.width
                    FormTextField {
                        objectName: "contentField"
                        width: parent.width
                        placeholderText: "Company name"
                    }
                    BtnDefaultSkin {
                        objectName: "contentButton"
                        property int presses: 0
                        text: "Save"
                        onClicked: presses++
                    }
                    ButtonRow {
                        objectName: "contentChoices"
                        width: parent.width
                        BtnDefaultSkin { objectName: "contentApprove"; text: "Approve" }
                        BtnDefaultSkin { objectName: "contentReject"; text: "Reject" }
                    }
                    ListRow {
                        objectName: "contentRow"
                        width: parent.width
                        text: "Reports"
                        iconSource: Theme.images + "IconFolder.png"
                    }
                }
            }
            TestScreen {
                id: screenLogic
            }
        }
    }
    Component {
        id: faceFixtureComp
        Item {
            property alias frame: face
            width: 600
            height: 900

            ScreenFrame {
                id: face
                logic: faceLogic
                width: 600
                height: 900
                overlays: [
                    StateOverlay {
                        logic: face.logic
                        stateName: "confirm"
                        sourceComponent: PopupConfirm {
                            objectName: "popupOwn"
                            detail: "Confirm select Approve ?"
                        }
                    }
                ]
            }
            TestScreen {
                id: faceLogic
            }
        }
    }

    function make() {
        const fixture = createTemporaryObject(fixtureComp, testCase)
        verify(fixture)
        return fixture.frame
    }

    function openPanel(frame) {
        mouseClick(frame.actionBar.settingButton)
        compare(frame.logic.state, "setting")
        tryVerify(() => frame.settingPanel.openness === 1, 5000, "the slide has ended")
    }

    function test_bar_follows_logic() {
        const frame = make()
        const logic = frame.logic
        logic.title = "Workflow"
        compare(frame.actionBar.title, "Workflow")
        frame.title = "Pending documents"
        compare(frame.actionBar.title, "Pending documents")
        verify(frame.actionBar.back_show)
        verify(frame.actionBar.setting_show)
        logic.state = "loading"
        compare(frame.actionBar.barState, "normal")
        logic.state = "setting"
        compare(frame.actionBar.barState, "setting")
        compare(frame.mainArea.y, frame.actionBar.height)
    }

    function test_resize_reaches_logic() {
        const frame = make()
        const logic = frame.logic
        // Reported in layout units when made: 600 x 900 pixels are 400 x 600 units.
        compare(logic.count("resizeHandler"), 1)
        compare(logic.sizes[0].width, 400)
        compare(logic.sizes[0].height, 600)
        compare(frame.actionBar.height, 90 * unit, "portrait in size mode big")

        logic.clearCalls()
        frame.width = 1200
        frame.height = 600
        tryCompare(logic, "sizes", [Qt.size(800, 400)])
        compare(logic.count("resizeHandler"), 1, "one turn, one report")
        compare(frame.actionBar.height, 70 * unit, "landscape")
    }

    function test_bar_taps_reach_logic() {
        const frame = make()
        const logic = frame.logic
        mouseClick(frame.actionBar.backButton)
        compare(logic.count("backButtonHandler"), 1)
        mouseClick(frame.actionBar.settingButton)
        compare(logic.count("settingButtonHandler"), 1)
        compare(logic.state, "setting")
        // The same button, now in its back look, closes the panel again.
        mouseClick(frame.actionBar.settingButton)
        compare(logic.count("settingButtonHandler"), 2)
        compare(logic.state, "normal")
    }

    function test_overlays_follow_state_data() {
        return [
            { tag: "alert", state: "alert", overlay: "popupAlert" },
            { tag: "empty", state: "empty", overlay: "popupNoMessage" },
            { tag: "logout", state: "logout", overlay: "popupConfirm" },
            { tag: "loading", state: "loading", overlay: "popupLoading" }
        ]
    }

    function test_overlays_follow_state(data) {
        const frame = make()
        const logic = frame.logic
        const all = ["popupAlert", "popupNoMessage", "popupConfirm", "popupLoading"]
        for (const name of all)
            compare(frame[name], null, name + " is made only when its state comes")

        logic.state = data.state
        const overlay = frame[data.overlay]
        verify(overlay, data.overlay)
        compare(overlay.objectName, data.overlay)
        verify(overlay.visible)
        compare(overlay.width, frame.width, "the overlay spans the whole screen")
        compare(overlay.height, frame.height)
        for (const name of all) {
            if (name !== data.overlay)
                compare(frame[name], null)
        }

        // Nothing beneath can be tapped, the action bar included.
        const content = findChild(frame, "contentTap")
        mouseClick(frame.mainArea, 30, 300)
        compare(content.taps, 0)
        mouseClick(frame.actionBar.backButton)
        compare(logic.count("backButtonHandler"), 0)

        logic.state = "normal"
        verify(!overlay.visible)
        mouseClick(frame.mainArea, 30, 300)
        compare(content.taps, 1)

        logic.state = data.state
        compare(frame[data.overlay], overlay, "the same overlay comes back")
        verify(overlay.visible)
    }

    function test_alert_follows_logic() {
        const frame = make()
        const logic = frame.logic
        logic.alert_detail = "Fail, please try again."
        logic.state = "alert"
        const popup = frame.popupAlert
        const label = findChild(popup, "lblDetail")
        const button = findChild(popup, "BtnClose")
        compare(label.text, "Fail, please try again.")
        compare(button.text, "OK")
        verify(String(popup.imgAlert.source).endsWith("alert_red.png"))

        logic.alert_detail = "Action taken by other."
        compare(label.text, "Action taken by other.")
        logic.alert_close_string = "Try Again"
        compare(button.text, "Try Again")
        logic.alert_success = true
        verify(String(popup.imgAlert.source).endsWith("alert_blue.png"))
        logic.alert_success = false
        verify(String(popup.imgAlert.source).endsWith("alert_blue.png"), "blue for good")

        logic.previous_state = "normal"
        mouseClick(button)
        compare(logic.count("alertCloseHandler"), 1)
        compare(logic.state, "normal")
        verify(!popup.visible)
    }

    function test_alert_made_after_success_is_blue() {
        const frame = make()
        frame.logic.alert_success = true
        frame.logic.state = "alert"
        verify(String(frame.popupAlert.imgAlert.source).endsWith("alert_blue.png"))
    }

    function test_empty_close_reaches_logic() {
        const frame = make()
        const logic = frame.logic
        logic.alert_detail = "No record found."
        logic.state = "empty"
        compare(findChild(frame.popupNoMessage, "lblDetail").text, "No record found.")
        compare(findChild(frame.popupNoMessage, "BtnClose").text, "OK")
        mouseClick(findChild(frame.popupNoMessage, "BtnClose"))
        compare(logic.count("emptyCloseHandler"), 1)
        compare(logic.count("alertCloseHandler"), 0)
    }

    function test_setting_panel() {
        const frame = make()
        verify(!frame.settingPanel.visible)
        openPanel(frame)
        const panel = frame.settingPanel
        verify(panel.visible)
        tryCompare(panel, "x", frame.width - panel.width)
        compare(panel.y, frame.mainArea.y)
        compare(panel.width, frame.width * 0.7)
        compare(findChild(panel, "lblSetting0").text, "Demo Trading Sdn Bhd")
        compare(findChild(panel, "lblSetting1").text, "alice")
        compare(findChild(panel, "lblSetting2").text, "Manager")
        const logout = findChild(panel, "BtnLogout")
        verify(logout.visible)
        compare(A11y.name(logout), "Logout")

        // A turn while open: the panel takes its place at the new size.
        frame.width = 1200
        frame.height = 600
        tryCompare(panel, "x", 1200 - panel.width)
        compare(frame.logic.state, "setting")
        verify(!frame.logic.listEnabled)

        frame.logoutVisible = false
        verify(!logout.visible)
    }

    // The look's choice in the panel: three radio buttons, the kept choice checked; a
    // press takes it at once and the page's colours follow.
    function test_appearance_choice_in_the_panel() {
        Appearance.choice = "light"
        const frame = make()
        openPanel(frame)
        const panel = frame.settingPanel
        const system = findChild(panel, "BtnAppearance_system")
        const light = findChild(panel, "BtnAppearance_light")
        const dark = findChild(panel, "BtnAppearance_dark")
        verify(system && light && dark)
        compare(A11y.name(dark), "Dark")
        compare(A11y.role(dark), "RadioButton")
        verify(A11y.state(light).checked)
        verify(!A11y.state(dark).checked)
        verify(!Theme.dark)
        verify(A11y.press(dark))
        compare(Appearance.choice, "dark")
        verify(Theme.dark)
        verify(A11y.state(dark).checked)
        verify(!A11y.state(light).checked)
        verify(Qt.colorEqual(panel.color, Theme.surface))
        mouseClick(system)
        compare(Appearance.choice, "system")
        verify(A11y.state(system).checked)
        verify(!A11y.state(dark).checked)
        Appearance.choice = "system"
    }

    function test_logout_flow() {
        const frame = make()
        const logic = frame.logic
        frame.logoutQuestion = "Log out of Demo Trading?"
        openPanel(frame)
        mouseClick(findChild(frame.settingPanel, "BtnLogout"))
        compare(logic.count("logoutButtonHandler"), 1)
        compare(logic.state, "logout")
        const confirm = frame.popupConfirm
        verify(confirm.visible)
        compare(findChild(confirm, "lblDetail").text, "Log out of Demo Trading?")

        mouseClick(findChild(confirm, "BtnNo"))
        compare(logic.count("logoutNoHandler"), 1)
        compare(logic.state, "setting", "back to the open panel")
        verify(!confirm.visible)
        verify(frame.settingPanel.visible)
        verify(!logic.listEnabled)

        mouseClick(findChild(frame.settingPanel, "BtnLogout"))
        mouseClick(findChild(confirm, "BtnYes"))
        compare(logic.count("logoutYesHandler"), 1)
    }

    function test_default_logout_question() {
        const frame = make()
        frame.logic.state = "logout"
        compare(findChild(frame.popupConfirm, "lblDetail").text, "Do you want to log out?")
    }

    function test_slides_report_to_logic() {
        const frame = make()
        const logic = frame.logic
        const panel = frame.settingPanel
        logic.state = "setting"
        tryVerify(() => panel.openness === 1, 5000, "the slide has ended")
        verify(!logic.listEnabled)

        // The opening slide reports its start.
        logic.setList(true)
        logic.requestSlideIn()
        verify(!logic.listEnabled)
        tryVerify(() => panel.openness === 1, 5000, "the slide has ended")

        // The closing slide reports its end, not its start.
        logic.state = "normal"
        verify(!logic.listEnabled)
        tryCompare(logic, "listEnabled", true)
        compare(panel.openness, 0)
        verify(!panel.visible)

        // Nothing to slide: the end is reported at once.
        logic.setList(false)
        logic.requestSlideOut()
        verify(logic.listEnabled)
    }

    function test_reopening_midway_reports_no_end() {
        const frame = make()
        const logic = frame.logic
        const panel = frame.settingPanel
        logic.state = "setting"
        tryVerify(() => panel.openness === 1, 5000, "the slide has ended")
        logic.state = "normal"
        tryVerify(() => panel.openness < 0.9)
        logic.state = "setting"
        tryCompare(panel, "openness", 1)
        verify(!logic.listEnabled, "a slide cut short does not enable the list")
    }

    function test_finger_movement_closes_panel() {
        const frame = make()
        const logic = frame.logic
        const main = frame.mainArea

        // Closed panel: a movement over the main area is the content's own.
        mousePress(main, 40, 300)
        mouseMove(main, 140, 300, -1, Qt.LeftButton)
        mouseRelease(main, 140, 300)
        compare(logic.count("mainAreaMoveHandler"), 0)

        const content = findChild(frame, "contentTap")
        const tapsBefore = content.taps
        openPanel(frame)
        // A plain tap is no movement: it closes the panel as the setting button does,
        // and never reaches the content beneath the backdrop.
        mouseClick(main, 40, 300)
        compare(logic.count("mainAreaMoveHandler"), 0)
        compare(logic.count("settingButtonHandler"), 2)
        compare(logic.state, "normal")
        compare(content.taps, tapsBefore, "the content is covered while open")
        tryCompare(frame.settingPanel, "openness", 0)

        openPanel(frame)
        mousePress(main, 40, 300)
        mouseMove(main, 140, 320, -1, Qt.LeftButton)
        mouseRelease(main, 140, 320)
        verify(logic.count("mainAreaMoveHandler") >= 1)
        compare(logic.state, "normal")
    }

    function test_face_adds_its_own_overlay() {
        const frame = createTemporaryObject(faceFixtureComp, testCase).frame
        const logic = frame.logic
        compare(findChild(frame, "popupOwn"), null)
        logic.state = "confirm"
        const own = findChild(frame, "popupOwn")
        verify(own && own.visible)
        compare(own.width, frame.width)
        logic.state = "normal"
        verify(!own.visible)
    }

    // While an overlay shows, the page beneath takes no keys, focus or screen-reader
    // action and is not reported as showing; the overlay has the focus, and the focus
    // goes back to the page when it leaves.
    function test_overlay_holds_the_page_data() {
        return [
            { tag: "alert", state: "alert", overlay: "popupAlert", focus: "BtnClose", enter: "alertCloseHandler" },
            { tag: "empty", state: "empty", overlay: "popupNoMessage", focus: "BtnClose", enter: "emptyCloseHandler" },
            { tag: "logout", state: "logout", overlay: "popupConfirm", focus: "BtnNo", enter: "logoutNoHandler" },
            { tag: "loading", state: "loading", overlay: "popupLoading", focus: "", enter: "" }
        ]
    }

    function test_overlay_holds_the_page(data) {
        const frame = make()
        const logic = frame.logic
        const field = findChild(frame, "contentField")
        const button = findChild(frame, "contentButton")
        field.forceActiveFocus()
        verify(field.activeFocus)
        verify(A11y.state(button).showing)

        logic.previous_state = "normal"
        logic.state = data.state
        const overlay = frame[data.overlay]
        verify(!field.activeFocus, "the field beneath lost the focus")
        if (data.focus !== "")
            tryVerify(() => findChild(overlay, data.focus).activeFocus, 1000, data.focus + " has the focus")

        keyClick("x")
        compare(field.text, "", "typing never reaches the field beneath")
        verify(A11y.act(field, "SetFocus"))
        verify(!field.activeFocus, "a screen reader cannot focus the field beneath")
        A11y.act(button, "Press")
        compare(button.presses, 0, "a screen reader's press beneath does nothing")
        A11y.act(frame.actionBar.settingButton, "Press")
        compare(logic.count("settingButtonHandler"), 0)

        for (const item of [field, button, frame.actionBar.backButton, frame.actionBar.settingButton])
            verify(!A11y.state(item).showing, A11y.name(item) + " is reported as showing")
        const shown = A11y.showing(frame).join(" | ")
        verify(shown.indexOf("Save") < 0 && shown.indexOf("Company name") < 0, shown)

        if (data.enter !== "") {
            keyClick(Qt.Key_Return)
            compare(logic.count(data.enter), 1, "Enter answers the overlay")
        }
        // Closing the empty alert pops the screen, which this logic has no stack for.
        logic.state = "normal"
        tryVerify(() => field.activeFocus, 1000, "the focus is back on the page")
        verify(A11y.state(button).showing)
        A11y.act(button, "Press")
        compare(button.presses, 1)
    }

    // A covered page is hidden and drawn from a live picture of itself: what shows of it
    // beneath an overlay or beside the open panel keeps the page's layout.
    function test_covered_page_keeps_its_layout() {
        const frame = make()
        const logic = frame.logic
        const choices = findChild(frame, "contentChoices")
        const reject = findChild(frame, "contentReject")
        const rowContent = findChild(findChild(frame, "contentRow"), "contentArea")
        const layout = () => ({ main: frame.mainArea.y, choices: choices.height, reject: reject.x,
                                rowText: rowContent.x })
        const before = layout()
        verify(before.main >= frame.actionBar.height, "the main area starts below the bar")
        verify(before.choices > 0 && before.reject > 0 && before.rowText > 0)
        for (const state of ["alert", "loading"]) {
            logic.previous_state = "normal"
            logic.state = state
            verify(!reject.visible, "the page is hidden under " + state)
            compare(layout(), before, "under " + state)
            logic.state = "normal"
        }
        openPanel(frame)
        compare(layout(), before, "beside the open panel")
    }

    // A wait's picture of the page is drawn smaller than the page, since the page only
    // shows faintly through the spinner's scrim; an alert's, a question's and a panel's at
    // the page's own, since the page is read through or beside them.
    function test_picture_of_the_covered_page_data() {
        return [
            { tag: "loading", state: "loading", half: true },
            { tag: "alert", state: "alert", half: false },
            { tag: "logout", state: "logout", half: false }
        ]
    }

    function test_picture_of_the_covered_page(data) {
        const frame = make()
        const logic = frame.logic
        const outer = findChild(frame, "pageCover")
        const picture = Array.from(outer.children).find(child => child.objectName === "pageSnapshot")
        verify(picture, "the page cover has its picture")
        logic.previous_state = "normal"
        logic.state = data.state
        verify(picture.visible, "the picture stands for the page under " + data.state)
        const dpr = Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
        if (data.half) {
            verify(outer.pictureScale <= 0.5, "a wait's picture is drawn at " + outer.pictureScale)
            compare(picture.textureSize.width, Math.ceil(frame.width * outer.pictureScale * dpr))
            compare(picture.textureSize.height, Math.ceil(frame.height * outer.pictureScale * dpr))
        } else {
            compare(picture.textureSize.width, 0, "drawn at the page's own size")
            compare(picture.textureSize.height, 0)
        }
        logic.state = "normal"
        verify(!picture.visible)
    }

    // Focus given back when an overlay leaves keeps how it came: a tapped button wears no
    // focus ring after its request is answered, one reached by the keyboard wears it again.
    function test_focus_given_back_keeps_its_reason() {
        const frame = make()
        const logic = frame.logic
        const button = findChild(frame, "contentButton")
        // As a tap gives it (the test window need not be the active one for a real tap).
        button.forceActiveFocus(Qt.MouseFocusReason)
        verify(button.activeFocus)
        verify(!button.showsFocus)
        logic.state = "loading"
        verify(!button.activeFocus)
        logic.state = "normal"
        tryVerify(() => button.activeFocus, 1000, "the focus is back")
        verify(!button.showsFocus, "no ring on a tapped button")

        findChild(frame, "contentField").forceActiveFocus()
        button.forceActiveFocus(Qt.TabFocusReason)
        verify(button.showsFocus)
        logic.state = "loading"
        logic.state = "normal"
        tryVerify(() => button.activeFocus, 1000, "the focus is back")
        verify(button.showsFocus, "the keyboard's ring comes back")
    }

    // The alert's card is backed opaque beneath the overlay (drawn faint as a whole), so
    // the page's texts never read through the message; the scrim around it stays faint.
    function test_alert_card_is_backed() {
        const frame = make()
        frame.logic.previous_state = "normal"
        frame.logic.state = "alert"
        const popup = frame.popupAlert
        compare(popup.opacity, Theme.overlayOpacity)
        const card = findChild(popup, "card")
        const backing = findChild(frame, "solidBacking")
        verify(backing && backing.visible)
        const at = card.mapToItem(backing.parent, 0, 0)
        compare(Qt.rect(backing.x, backing.y, backing.width, backing.height), Qt.rect(at.x, at.y, card.width, card.height))
        compare(backing.color, Theme.surface)
        compare(backing.opacity, 1)
        verify(backing.width < frame.width, "only the card is backed")
        const siblings = backing.parent.children
        verify(Array.prototype.indexOf.call(siblings, backing) < Array.prototype.indexOf.call(siblings, popup),
               "the backing lies beneath the overlay")
    }

    // The open panel covers the main area as an overlay does, and leaves the bar in use.
    function test_open_panel_covers_the_main_area() {
        const frame = make()
        const button = findChild(frame, "contentButton")
        openPanel(frame)
        verify(!A11y.state(button).showing)
        A11y.act(button, "Press")
        compare(button.presses, 0)
        verify(A11y.state(frame.actionBar.settingButton).showing)
        verify(A11y.state(findChild(frame.settingPanel, "BtnLogout")).showing)
        A11y.act(frame.actionBar.settingButton, "Press")
        compare(frame.logic.state, "normal")
        tryVerify(() => A11y.state(button).showing)
    }
}
