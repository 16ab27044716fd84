import QtQuick
import QtTest
import Revez.Ui

// The light and the dark palette: every text on what it stands on reads at 4.5:1 or more,
// labels on every fill too; the choice switches the palette at once and is kept.
TestCase {
    id: testCase
    name: "Theme"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: buttonComp
        BtnDefaultSkin { text: "Reject" }
    }

    readonly property var textPairs: [
        ["text", "background"], ["text", "surface"], ["text", "pressedRow"],
        ["text", "secondaryFill"], ["text", "editorRow"], ["text", "editorRowSelected"],
        ["mutedText", "background"], ["mutedText", "surface"], ["mutedText", "editorRow"],
        ["mutedText", "secondaryFill"], ["primaryText", "background"], ["primaryText", "surface"],
        ["primaryText", "secondaryFill"], ["error", "surface"], ["error", "background"],
        ["success", "surface"], ["success", "background"], ["textOnDark", "primary"],
        ["textOnDark", "primaryDark"], ["textOnDark", "accent"], ["textOnDark", "scrim"],
        ["focusRing", "background"], ["focusRing", "surface"]
    ]
    readonly property var fills: ["primary", "primaryDark", "accent", "error", "success",
                                  "secondaryFill", "surface"]

    function init() { Appearance.choice = "system" }
    function cleanupTestCase() { Appearance.choice = "system" }

    function test_every_pair_reads_at_four_and_a_half_to_one_data() {
        return [{ tag: "light", choice: "light", dark: false },
                { tag: "dark", choice: "dark", dark: true }]
    }
    function test_every_pair_reads_at_four_and_a_half_to_one(data) {
        Appearance.choice = data.choice
        compare(Appearance.choice, data.choice)
        compare(Appearance.dark, data.dark)
        compare(Theme.dark, data.dark)
        for (const pair of textPairs) {
            const ratio = Theme.contrast(Theme[pair[0]], Theme[pair[1]])
            verify(ratio >= 4.5, data.tag + ": " + pair[0] + " on " + pair[1] + " reads at "
                   + ratio.toFixed(2) + ":1")
        }
        for (const fill of fills) {
            const ratio = Theme.contrast(Theme.labelOn(Theme[fill]), Theme[fill])
            verify(ratio >= 4.5, data.tag + ": the label on " + fill + " reads at " + ratio.toFixed(2) + ":1")
        }
    }

    // A button's label follows its fill when the palette changes under it.
    function test_a_button_label_follows_the_palette() {
        const button = createTemporaryObject(buttonComp, testCase, { fillColor: Qt.binding(() => Theme.error) })
        verify(button)
        Appearance.choice = "light"
        compare(button.labelColor, Theme.labelOn(Theme.error))
        verify(Theme.contrast(button.labelColor, button.fillColor) >= 4.5)
        const lightBackground = Qt.color(String(Theme.background))
        Appearance.choice = "dark"
        verify(!Qt.colorEqual(Theme.background, lightBackground))
        verify(Theme.luminance(Theme.background) < 0.05)
        compare(button.labelColor, Theme.labelOn(Theme.error))
        verify(Theme.contrast(button.labelColor, button.fillColor) >= 4.5)
    }

    function test_unknown_choice_is_system() {
        Appearance.choice = "purple"
        compare(Appearance.choice, "system")
    }
}
