import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.Ui

// The action bar and the button skins: the bar's state rule, its two events, and the
// looks of the skins in their states.
TestCase {
    id: testCase
    name: "ActionBar"
    width: 480
    height: 800
    visible: true
    when: windowShown

    Component {
        id: barComp
        ActionBarView { }
    }
    Component {
        id: defaultSkinComp
        BtnDefaultSkin {
            text: "Save"
            hoverEnabled: true
        }
    }
    Component {
        id: settingSkinComp
        BtnSettingSkin {
            width: 60
            height: 60
        }
    }
    Component {
        id: backSkinComp
        BtnBackSkin {
            width: 60
            height: 60
        }
    }
    Component {
        id: spyComp
        SignalSpy { }
    }

    function spy(target, signalName) {
        return createTemporaryObject(spyComp, testCase, { target: target, signalName: signalName })
    }

    function picture(button) {
        return String(findChild(button, "imgSkin").source)
    }

    // The title comes first: on a narrow bar the logo steps aside, on a wide one it shows.
    function test_logo_gives_way_to_the_title() {
        const bar = createTemporaryObject(barComp, testCase,
                                          { title: "Select Company", setting_show: true })
        const logo = findChild(bar, "imgLogo")
        bar.width = 2000
        verify(logo.visible)
        bar.width = 240
        verify(!logo.visible)
        const title = findChild(bar, "lblTitle")
        verify(title.x >= 0)
    }

    // A title too long for the bar shrinks, then takes two lines within the bar, and only
    // a title too long for two lines is cut; a short one keeps one line at full size.
    function test_long_title_shrinks_then_wraps() {
        const bar = createTemporaryObject(barComp, testCase, { back_show: true, setting_show: true })
        const title = findChild(bar, "lblTitle")
        bar.width = 720
        bar.title = "Login"
        verify(!title.wraps)
        compare(title.lineCount, 1)
        verify(!title.truncated)
        const full = title.font.pixelSize

        bar.width = 480
        bar.title = "Student Time Attendance"
        verify(title.wraps)
        tryCompare(title, "lineCount", 2)
        verify(!title.truncated, "two lines hold it whole")
        verify(title.font.pixelSize < full)
        const top = title.mapToItem(bar, 0, 0).y
        verify(top >= 0 && top + title.height <= bar.height, "within the bar")

        bar.title = "Student Time Attendance and Everything Else the School Records Daily"
        tryVerify(() => title.truncated, 1000, "a title past two lines is cut")
        compare(title.lineCount, 2)
    }

    function test_starts_plain() {
        const bar = createTemporaryObject(barComp, testCase)
        compare(bar.title, "")
        compare(bar.setting_show, false)
        compare(bar.back_show, false)
        compare(bar._action_bar_height, 70)
        compare(bar.barState, "normal")
        compare(bar.BACK, "back")
        compare(bar.SETTING, "setting")
        verify(!findChild(bar, "BtnBack").visible)
        verify(!findChild(bar, "settingSlot").visible)
        compare(bar.x, 0)
        compare(bar.y, 0)
        compare(bar.width, testCase.width)
        compare(bar.opacity, 1)
    }

    function test_setState_rule_data() {
        return [
            { tag: "normal", name: "normal", look: "normal" },
            { tag: "loading", name: "loading", look: "normal" },
            { tag: "alert", name: "alert", look: "normal" },
            { tag: "reading", name: "reading", look: "normal" },
            { tag: "logout", name: "logout", look: "normal" },
            { tag: "empty name", name: "", look: "normal" },
            { tag: "Setting (case)", name: "Setting", look: "normal" },
            { tag: "setting", name: "setting", look: "setting" },
            { tag: "add", name: "add", look: "setting" },
            { tag: "edit", name: "edit", look: "setting" }
        ]
    }

    function test_setState_rule(data) {
        const bar = createTemporaryObject(barComp, testCase, { setting_show: true })
        bar.setState = "setting"
        bar.setState = data.name
        compare(bar.barState, data.look)
        const want = data.look === "setting" ? "BtnBack.png" : "BtnSetting.png"
        verify(picture(bar.settingButton).endsWith("/assets/images/" + want), picture(bar.settingButton))
        compare(A11y.name(bar.settingButton), "Settings")
    }

    function test_shows_what_it_is_given() {
        const bar = createTemporaryObject(barComp, testCase)
        bar.title = "Workflow"
        bar.back_show = true
        bar.setting_show = true
        bar._action_bar_height = 90
        compare(findChild(bar, "lblTitle").text, "Workflow")
        verify(findChild(bar, "BtnBack").visible)
        verify(findChild(bar, "settingSlot").visible)
        compare(bar.height, 90 * 1.5)
        verify(String(findChild(bar, "imgLogo").source).endsWith("/assets/images/ts_logo.png"))
    }

    function test_buttons_send_their_events() {
        const bar = createTemporaryObject(barComp, testCase, { back_show: true, setting_show: true })
        const back = spy(bar, "back")
        const setting = spy(bar, "setting")
        mouseClick(bar.backButton)
        compare(back.count, 1)
        compare(setting.count, 0)
        mouseClick(bar.settingButton)
        compare(setting.count, 1)
        // In the setting look the same button still sends "setting".
        bar.setState = "setting"
        mouseClick(bar.settingButton)
        compare(setting.count, 2)
        compare(back.count, 1)
        compare(A11y.name(bar.backButton), "Back")
    }

    function test_disabled_setting_button_is_faint_and_silent() {
        const bar = createTemporaryObject(barComp, testCase, { setting_show: true, setting_enabled: false })
        const setting = spy(bar, "setting")
        compare(bar.settingButton.opacity, 0.2)
        mouseClick(bar.settingButton)
        compare(setting.count, 0)
        // The state swap keeps the button disabled.
        bar.setState = "edit"
        compare(bar.settingButton.opacity, 0.2)
        mouseClick(bar.settingButton)
        compare(setting.count, 0)
        bar.setting_enabled = true
        mouseClick(bar.settingButton)
        compare(setting.count, 1)
    }

    function test_picture_skins_data() {
        return [
            { tag: "setting", comp: settingSkinComp, up: "BtnSetting.png", down: "BtnSetting_click.png", name: "Settings" },
            { tag: "back", comp: backSkinComp, up: "BtnBack.png", down: "BtnBack_click.png", name: "Back" }
        ]
    }

    function test_picture_skins(data) {
        const button = createTemporaryObject(data.comp, testCase)
        const clicks = spy(button, "clicked")
        compare(A11y.role(button), "Button")
        compare(A11y.name(button), data.name)
        compare(button.skinState, "up")
        verify(picture(button).endsWith("/" + data.up))
        compare(findChild(button, "imgSkin").height, button.height)
        mousePress(button)
        compare(button.skinState, "down")
        verify(picture(button).endsWith("/" + data.down), picture(button))
        mouseRelease(button)
        verify(picture(button).endsWith("/" + data.up))
        compare(clicks.count, 1)
        // What a screen reader's press does.
        A11y.act(button, "Press")
        compare(clicks.count, 2)

        button.enabled = false
        compare(button.skinState, "disabled")
        compare(button.opacity, 0.2)
        verify(picture(button).endsWith("/" + data.up))
        mouseClick(button)
        A11y.act(button, "Press")
        compare(clicks.count, 2, "a disabled button sends nothing")
        compare(A11y.description(button), "unavailable")
    }

    function test_default_skin() {
        const button = createTemporaryObject(defaultSkinComp, testCase)
        const clicks = spy(button, "clicked")
        const fill = findChild(button, "fill")
        const label = findChild(button, "labelDisplay")
        compare(button.labelDisplay, label)
        compare(label.text, "Save")
        compare(A11y.name(button), "Save")
        compare(A11y.role(button), "Button")
        const upFill = fill.color
        const upLabel = label.color
        verify(!Qt.colorEqual(upFill, upLabel), "the label reads on its fill")

        mouseMove(button)
        compare(button.skinState, "over")
        verify(Qt.colorEqual(fill.color, upFill), "hover looks like up")

        mousePress(button)
        compare(button.skinState, "down")
        verify(Qt.colorEqual(fill.color, "#cccccc"))
        verify(Qt.colorEqual(label.color, "#cccccc"))
        mouseRelease(button)
        verify(Qt.colorEqual(fill.color, upFill))
        verify(Qt.colorEqual(label.color, upLabel))
        compare(clicks.count, 1)
        A11y.act(button, "Press")
        compare(clicks.count, 2)

        button.enabled = false
        compare(button.skinState, "disabled")
        compare(button.opacity, 0.2)
        mouseClick(button)
        A11y.act(button, "Press")
        compare(clicks.count, 2)
        compare(A11y.description(button), "unavailable", "a disabled button says so")
        button.enabled = true
        compare(A11y.description(button), "")
    }
}
