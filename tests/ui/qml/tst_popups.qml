import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.Ui

// The alert, confirm and loading overlays: what they show, what they report, and that
// nothing beneath them can be tapped.
TestCase {
    id: testCase
    name: "Popups"
    width: 480
    height: 800
    visible: true
    when: windowShown

    Component {
        id: alertComp
        PopupAlert { }
    }
    Component {
        id: narrowComp
        Item { width: 300; height: 600 }
    }
    Component {
        id: confirmComp
        PopupConfirm { }
    }
    Component {
        id: loadingComp
        LoadingIndicator { }
    }
    Component {
        id: underneathComp
        MouseArea {
            anchors.fill: parent
        }
    }
    Component {
        id: spyComp
        SignalSpy { }
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComp, testCase, { target: target, signalName: signalName })
    }

    function sign(popup) {
        return String(findChild(popup, "ImgAlert").source)
    }

    function test_alert_sign() {
        const popup = createTemporaryObject(alertComp, testCase)
        verify(sign(popup).endsWith("/assets/images/alert_red.png"), sign(popup))
        popup.alertState = true
        verify(sign(popup).endsWith("alert_red.png"), "true leaves the red sign")
        popup.alertState = false
        verify(sign(popup).endsWith("/assets/images/alert_blue.png"), sign(popup))
        popup.alertState = true
        verify(sign(popup).endsWith("alert_blue.png"), "the blue sign stays")
        compare(popup.imgAlert, findChild(popup, "ImgAlert"))

        const fresh = createTemporaryObject(alertComp, testCase)
        verify(sign(fresh).endsWith("alert_red.png"), "a new overlay starts red")
    }

    function test_alert_created_with_false_is_blue() {
        const popup = createTemporaryObject(alertComp, testCase, { alertState: false })
        verify(sign(popup).endsWith("alert_blue.png"), sign(popup))
    }

    function test_close_label_data() {
        return [
            { tag: "none given", given: "", shown: "OK" },
            { tag: "Back", given: "Back", shown: "Back" },
            { tag: "Try Again", given: "Try Again", shown: "Try Again" }
        ]
    }

    function test_close_label(data) {
        const popup = createTemporaryObject(alertComp, testCase, { close_string: data.given })
        const button = findChild(popup, "BtnClose")
        compare(button.text, data.shown)
        compare(findChild(button, "labelDisplay").text, data.shown)
        compare(A11y.name(button), data.shown)
    }

    function test_alert_texts_follow_at_once() {
        const popup = createTemporaryObject(alertComp, testCase, { detail: "Fail, please try again." })
        const label = findChild(popup, "lblDetail")
        compare(label.text, "Fail, please try again.")
        popup.detail = "Workflow Run Successful."
        compare(label.text, "Workflow Run Successful.")
        popup.close_string = "Back"
        compare(findChild(popup, "BtnClose").text, "Back")
        popup.close_string = ""
        compare(findChild(popup, "BtnClose").text, "OK")
    }

    function test_alert_close_event_and_look() {
        const popup = createTemporaryObject(alertComp, testCase, { detail: "x" })
        compare(popup.CLOSE, "close")
        compare(popup.width, testCase.width)
        compare(popup.height, testCase.height)
        compare(popup.opacity, 0.85)
        const closed = spy(popup, "close")
        mouseClick(findChild(popup, "BtnClose"))
        compare(closed.count, 1)
    }

    // On a narrow phone both answers stay inside the card.
    function test_confirm_buttons_fit_a_narrow_screen() {
        const narrow = createTemporaryObject(narrowComp, testCase)
        const popup = createTemporaryObject(confirmComp, narrow, { detail: "Confirm select Approve ?" })
        waitForRendering(popup)
        const card = findChild(popup, "card")
        for (const name of ["BtnYes", "BtnNo"]) {
            const button = findChild(popup, name)
            const right = button.mapToItem(card, button.width, 0).x
            const left = button.mapToItem(card, 0, 0).x
            verify(left >= 0 && right <= card.width, name + " lies outside the card")
        }
    }

    function test_confirm_events() {
        const popup = createTemporaryObject(confirmComp, testCase, { detail: "Do you want to log out?" })
        compare(popup.YES, "yes")
        compare(popup.NO, "no")
        compare(findChild(popup, "lblDetail").text, "Do you want to log out?")
        verify(sign(popup).endsWith("alert_red.png"))
        compare(popup.opacity, 0.85)
        const yes = spy(popup, "yes")
        const no = spy(popup, "no")
        const btnYes = findChild(popup, "BtnYes")
        const btnNo = findChild(popup, "BtnNo")
        compare(btnYes.text, "Yes")
        compare(A11y.name(btnYes), "Yes")
        compare(btnNo.text, "No")
        compare(A11y.name(btnNo), "No")
        mouseClick(btnYes)
        compare(yes.count, 1)
        compare(no.count, 0)
        mouseClick(btnNo)
        compare(yes.count, 1)
        compare(no.count, 1)
    }

    function test_overlays_take_every_tap_data() {
        return [
            { tag: "alert", comp: alertComp },
            { tag: "confirm", comp: confirmComp },
            { tag: "loading", comp: loadingComp }
        ]
    }

    function test_overlays_take_every_tap(data) {
        const below = createTemporaryObject(underneathComp, testCase)
        const taps = spy(below, "clicked")
        const overlay = createTemporaryObject(data.comp, testCase)
        mouseClick(overlay, 10, 10)
        mouseClick(overlay, overlay.width / 2, overlay.height - 10)
        compare(taps.count, 0)
        overlay.visible = false
        mouseClick(below, 10, 10)
        compare(taps.count, 1, "the area beneath answers once the overlay is gone")
    }

    // The signed angle from a to b, across the wrap at a full turn.
    function turn(a, b) {
        return ((b - a + 540) % 360) - 180
    }

    function test_loading_turns() {
        const loading = createTemporaryObject(loadingComp, testCase)
        compare(A11y.name(loading), "Loading")
        compare(loading.width, testCase.width)
        compare(loading.height, testCase.height)
        verify(loading.effBig.running)
        verify(loading.effMed.running)
        const big = findChild(loading, "iconBig")
        const med = findChild(loading, "iconMed")
        verify(String(big.source).endsWith("IconLoadingBig.png"))
        verify(String(med.source).endsWith("IconLoadingBig.png"))
        verify(big.width > med.width)
        // They turn, in opposite directions.
        const big0 = big.rotation
        const med0 = med.rotation
        tryVerify(() => turn(big0, big.rotation) > 0, 5000, "big turns clockwise")
        tryVerify(() => turn(med0, med.rotation) < 0, 5000, "medium turns counterclockwise")
    }

    function test_loading_pauses_while_hidden() {
        const loading = createTemporaryObject(loadingComp, testCase)
        loading.visible = false
        verify(loading.effBig.paused)
        verify(loading.effMed.paused)
        const frozen = loading.iconBig.rotation
        wait(100)
        compare(loading.iconBig.rotation, frozen)
        loading.visible = true
        verify(!loading.effBig.paused)
        tryVerify(() => loading.iconBig.rotation !== frozen)
    }
}
