import QtQuick
import QtTest
import Revez.Core
import Revez.Test.A11y
import Revez.Ui

// What can be measured of the look: button labels are never cut on a narrow phone,
// every tap area is at least 48 dp, and every text reaches its contrast.
TestCase {
    id: testCase
    name: "Fit"
    width: 1200
    height: 900
    visible: true
    when: windowShown

    // One layout unit is 1.5 pixels here; 48 dp are 72 units.
    readonly property real unit: Units.px(1)
    readonly property real touchPx: 72 * unit

    Component {
        id: rowComp
        ButtonRow {
            property alias labels: buttons.model
            Repeater {
                id: buttons
                delegate: BtnDefaultSkin {
                    required property string modelData
                    text: modelData
                }
            }
        }
    }
    Component {
        id: formComp
        FormFlickable {
            property alias last: lastField
            property alias spacer: spacer
            width: 400
            height: 300
            contentHeight: formColumn.height
            Column {
                id: formColumn
                width: parent.width
                Rectangle {
                    id: spacer
                    width: 10
                    height: 600
                }
                FormTextField {
                    id: lastField
                    width: parent.width
                    placeholderText: "Last"
                }
            }
        }
    }
    Component {
        id: barComp
        ActionBarView {
            back_show: true
            setting_show: true
            title: "Workflow Approval"
        }
    }

    function buttonsOf(row) {
        const found = []
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].minimumWidth !== undefined)
                found.push(row.children[i])
        }
        return found
    }

    // A 360-unit phone less the screen's margins.
    function test_labels_never_cut_data() {
        return [
            { tag: "three choices", labels: ["Approve", "Reject", "Hold"] },
            { tag: "the editor's buttons", labels: ["New", "Save", "Delete"] },
            { tag: "two answers", labels: ["Yes", "No"] },
            { tag: "a long server choice", labels: ["Approve and forward to the regional manager", "Reject"] },
            { tag: "one unbreakable word", labels: ["Supercalifragilisticexpialidocious"] }
        ]
    }

    function test_labels_never_cut(data) {
        const row = createTemporaryObject(rowComp, testCase, { width: (360 - 2 * 24) * unit, labels: data.labels })
        waitForRendering(row)
        const buttons = buttonsOf(row)
        compare(buttons.length, data.labels.length)
        for (const b of buttons) {
            const label = b.labelDisplay
            verify(!label.truncated, b.text + " is cut")
            compare(label.elide, Text.ElideNone)
            verify(label.contentWidth <= label.width + 1, b.text + " runs past its button: " + label.contentWidth + " > " + label.width)
            verify(label.contentHeight <= b.height, b.text + " is taller than its button")
            verify(b.x >= 0 && b.x + b.width <= row.width + 0.5, b.text + " lies outside the row")
            verify(b.height >= touchPx)
            verify(label.font.pixelSize >= Units.px(Theme.textButtonMin) - 0.5, "shrunk below the minimum")
        }
        // Side by side, or one per line: never overlapping.
        for (let i = 1; i < buttons.length; ++i) {
            const a = buttons[i - 1], b = buttons[i]
            verify(a.x + a.width <= b.x + 0.5 || a.y + a.height <= b.y + 0.5, "buttons overlap")
        }
    }

    function test_a_row_that_cannot_fit_stacks() {
        const row = createTemporaryObject(rowComp, testCase, { width: 312 * unit, labels: ["Approve", "Reject", "Hold"] })
        waitForRendering(row)
        const narrow = buttonsOf(row)
        verify(row.stacked, "three choices stack at 360 units: " + narrow.map(b => b.minimumWidth / unit).join(", ") + " in " + row.width / unit)
        // Buttons that come after the row (a Repeater filled from a reply) take their places too.
        const wide = createTemporaryObject(rowComp, testCase, { width: 800 * unit })
        wide.labels = ["Approve", "Reject", "Hold"]
        verify(!wide.stacked)
        const buttons = buttonsOf(wide)
        compare(buttons[0].y, buttons[2].y, "one line when there is room")
        verify(buttons[0].width <= Units.px(Theme.buttonMaxWidth) + 0.5, "a button keeps a readable width")
        compare(buttons[0].width, (800 * unit - 2 * wide.spacing) / 3, "the buttons share the row")
        // Centred in the row.
        const left = buttons[0].x
        const right = wide.width - (buttons[2].x + buttons[2].width)
        verify(Math.abs(left - right) < 1, left + " / " + right)
    }

    function test_long_label_wraps_inside_its_button() {
        const row = createTemporaryObject(rowComp, testCase, { width: 312 * unit,
                                                               labels: ["Approve and forward to the regional manager"] })
        waitForRendering(row)
        const b = buttonsOf(row)[0]
        verify(b.labelDisplay.lineCount > 1, "wraps")
        verify(b.height >= b.labelDisplay.contentHeight, "the button grows to hold it")
    }

    // The bar is 70 units high in landscape and size mode "small": its two picture
    // buttons still tap over 48 dp, also just outside their pictures.
    function test_bar_buttons_tap_over_48_dp_data() {
        return [ { tag: "landscape, small", bar: 70 }, { tag: "portrait, big", bar: 90 } ]
    }

    function test_bar_buttons_tap_over_48_dp(data) {
        const bar = createTemporaryObject(barComp, testCase, { width: 960 * unit, _action_bar_height: data.bar })
        const backs = createTemporaryObject(spyComp, testCase, { target: bar, signalName: "back" })
        const settings = createTemporaryObject(spyComp, testCase, { target: bar, signalName: "setting" })
        for (const button of [bar.backButton, bar.settingButton]) {
            verify(button.tapArea.width >= touchPx - 0.5, "tap area " + button.tapArea.width / unit + " units wide")
            verify(button.tapArea.height >= touchPx - 0.5, "tap area " + button.tapArea.height / unit + " units high")
            verify(button.height < button.tapArea.height, "the picture may stay smaller")
        }
        // A tap just outside the back picture, still inside its tap area, goes back.
        const back = bar.backButton
        mouseClick(back, back.width + (back.tapArea.width - back.width) / 2 - 2, back.height / 2)
        compare(backs.count, 1)
        const setting = bar.settingButton
        mouseClick(setting, -(setting.tapArea.width - setting.width) / 2 + 2, setting.height / 2)
        compare(settings.count, 1)
    }

    Component {
        id: spyComp
        SignalSpy { }
    }

    function luminance(c) {
        const f = (v) => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b)
    }
    function contrast(a, b) {
        const la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    // Every text colour of the pieces on every background it stands on.
    function test_text_contrast_data() {
        return [
            { tag: "text on the page", fg: Theme.text, bg: Theme.background },
            { tag: "text on a card or row", fg: Theme.text, bg: Theme.surface },
            { tag: "captions on the page", fg: Theme.mutedText, bg: Theme.background },
            { tag: "captions on a card", fg: Theme.mutedText, bg: Theme.surface },
            { tag: "captions on an editor row", fg: Theme.mutedText, bg: Theme.editorRow },
            { tag: "text on the edited row", fg: Theme.text, bg: Theme.editorRowSelected },
            { tag: "text on a pressed row", fg: Theme.text, bg: Theme.pressedRow },
            { tag: "the bar's title", fg: Theme.textOnDark, bg: Theme.primary },
            { tag: "a primary button", fg: Theme.textOnDark, bg: Theme.primary },
            { tag: "the logout button", fg: Theme.textOnDark, bg: Theme.accent },
            { tag: "a delete or reject button", fg: Theme.textOnDark, bg: Theme.error },
            { tag: "a secondary button", fg: Theme.primary, bg: Theme.secondaryFill },
            { tag: "an error line on the page", fg: Theme.error, bg: Theme.background },
            { tag: "the Saved note", fg: Theme.success, bg: Theme.background },
            { tag: "the loading word", fg: Theme.textOnDark, bg: Theme.primaryDark },
            { tag: "a whole text bubble", fg: Theme.textOnDark, bg: Theme.primaryDark },
            { tag: "the edit mark", fg: Theme.primary, bg: Theme.editorRow },
            { tag: "a field out of use", fg: Theme.mutedText, bg: Theme.secondaryFill }
        ]
    }

    function test_text_contrast(data) {
        const ratio = contrast(data.fg, data.bg)
        verify(ratio >= 4.5, data.tag + ": " + ratio.toFixed(2) + ":1")
    }

    // The alert's card reads well above the page: its text against the card as drawn
    // (the card at the overlay's opacity over the solid scrim).
    function test_overlay_card_stands_out() {
        const o = Theme.overlayOpacity
        const mix = (a, b) => Qt.rgba(a.r * o + b.r * (1 - o), a.g * o + b.g * (1 - o), a.b * o + b.b * (1 - o), 1)
        // The page beneath at its lightest: white.
        const white = Qt.rgba(1, 1, 1, 1)
        const scrimOverPage = mix(Theme.scrim, white)
        const card = mix(Theme.surface, white)
        const text = mix(Theme.text, white)
        verify(contrast(text, card) >= 4.5, "message on the card")
        verify(contrast(card, scrimOverPage) >= 3, "the card against the scrim")
        // The page's own text shows through the scrim at most faintly.
        const pageText = mix(Theme.scrim, Theme.text)
        verify(contrast(pageText, scrimOverPage) < 2, "page text beneath stays faint")
    }

    // A long form says there is more, and brings the field that takes the focus into view;
    // a form that fits says nothing.
    function test_long_form_hints_and_reveals_the_focused_field() {
        const form = createTemporaryObject(formComp, testCase)
        verify(form.scrollHint.visible, "the hint shows while there is more")
        compare(form.contentY, 0)
        form.last.forceActiveFocus(Qt.TabFocusReason)
        const y = form.last.mapToItem(form, 0, 0).y
        verify(y >= 0 && y + form.last.height <= form.height, "the focused field is in view: " + y)
        form.contentY = 0
        form.forceActiveFocus()
        form.last.forceActiveFocus(Qt.MouseFocusReason)
        verify(form.contentY > 0, "brought into view whatever gave it the focus")

        // A body with a margin beside it keeps the hint in that margin, clear of its texts.
        const hint = form.scrollHint
        verify(hint.x + hint.width <= form.width, "over the content's edge by default")
        form.x = 40
        form.hintMargin = 40
        const at = hint.mapToItem(form, 0, 0)
        verify(at.x >= form.width && at.x + hint.width <= form.width + 40, "in the margin: " + at.x)
        verify(hint.visible)

        form.spacer.height = 10
        form.contentY = 0
        tryVerify(() => !form.scrollHint.visible, 1000, "no hint on a form that fits")
    }
}
