import QtQuick
import QtTest
import Revez.Ui
import Revez.Test
import Revez.Test.A11y

// The date selector's face: it shows what its rules hold, its buttons and fields reach
// them, screen readers find every control by name, and while it shows nothing of the form
// beneath can be tapped or reached with Tab.
TestCase {
    id: testCase
    name: "DateSelectorFace"
    width: 480
    height: 800
    visible: true
    when: windowShown

    // A host form with a field and a button beneath the panel.
    Component {
        id: hostComp
        Item {
            id: host
            property alias selector: selector
            property alias formButton: formButton
            property alias formField: formField
            property int formTaps: 0
            anchors.fill: parent

            FormTextField {
                id: formField
                objectName: "formField"
                width: parent.width
                placeholderText: "Date from"
            }
            BtnDefaultSkin {
                id: formButton
                y: parent.height - height
                width: parent.width
                text: "Submit"
                onClicked: host.formTaps++
            }
            // As a host's state brings it: shown and hidden with its holder.
            Item {
                id: overlay
                objectName: "overlay"
                anchors.fill: parent
                DateSelector {
                    id: selector
                    date: "2024-03-05"
                }
            }
        }
    }
    Component {
        id: spyComp
        SignalSpy { }
    }

    function makeHost() {
        const host = createTemporaryObject(hostComp, testCase)
        waitForRendering(host)
        return host
    }
    function child(host, name) {
        const found = findChild(host.selector, name)
        verify(found !== null, name)
        return found
    }
    function shown(host) {
        return child(host, "txtYear").text + "|" + child(host, "txtMonth").text + "|"
                + child(host, "txtDate").text
    }

    function test_covers_the_host_faintly() {
        const host = makeHost()
        compare(host.selector.width, host.width)
        compare(host.selector.height, host.height)
        compare(host.selector.opacity, 0.95)
        compare(shown(host), "2024|03|05")
        compare(child(host, "lblDateInWords").text, "Tuesday, 5 March 2024")
    }

    function test_buttons_step_and_set_date_reports() {
        const host = makeHost()
        const submitted = createTemporaryObject(spyComp, testCase,
                                                { target: host.selector, signalName: "submit" })
        const steps = [["BtnMonthUp", "2024|04|05"], ["BtnDayDown", "2024|04|04"],
                       ["BtnYearUp", "2025|04|04"], ["BtnYearDown", "2024|04|04"],
                       ["BtnMonthDown", "2024|03|04"], ["BtnDayUp", "2024|03|05"]]
        for (const [button, after] of steps) {
            mouseClick(child(host, button))
            compare(shown(host), after, button)
        }
        mouseClick(child(host, "BtnSetDate"))
        compare(submitted.count, 1)
        compare(submitted.signalArguments[0][0], "2024-03-05")
    }

    // 31 March, a step into April: the day follows the month to its last day.
    function test_day_follows_the_month() {
        const host = makeHost()
        host.selector.date = "2024-03-31"
        mouseClick(child(host, "BtnMonthUp"))
        compare(shown(host), "2024|04|30")
    }

    function test_typing_is_checked_when_the_field_is_left() {
        const host = makeHost()
        const month = child(host, "txtMonth")
        mouseClick(month)
        verify(month.activeFocus)
        month.selectAll()
        keyClick(Qt.Key_1)
        keyClick(Qt.Key_3)
        keyClick(Qt.Key_X) // digits only
        compare(host.selector.txtMonth, "13")
        keyClick(Qt.Key_Tab)
        compare(month.text, "01")
        verify(child(host, "txtDate").activeFocus, "Tab goes on to the day")
        keyClick(Qt.Key_Up)
        compare(child(host, "txtDate").text, "06", "the Up key steps the day")
    }

    function test_reopening_shows_the_date_again() {
        const host = makeHost()
        const overlay = findChild(host, "overlay")
        mouseClick(child(host, "BtnDayUp"))
        compare(shown(host), "2024|03|06")
        overlay.visible = false
        overlay.visible = true
        compare(shown(host), "2024|03|05")
        host.selector.date = "2024-12-01"
        compare(shown(host), "2024|12|01", "a new date shows at once")
    }

    function test_nothing_beneath_can_be_tapped() {
        const host = makeHost()
        // The form's button lies under the panel's blank lower edge.
        mouseClick(host, host.width / 2, host.height - 5)
        mouseClick(host, 5, 5)
        compare(host.formTaps, 0)
        verify(!host.formField.activeFocus)
        host.selector.visible = false
        mouseClick(host, host.width / 2, host.height - 5)
        compare(host.formTaps, 1, "the form works once the panel is gone")
    }

    // On a host shorter than the card (a phone in landscape) the card scrolls with a hint
    // that there is more, and "Set date" reached by Tab comes into view.
    function test_short_host_scrolls_the_card() {
        const host = makeHost()
        const scroller = child(host, "dateScroller")
        const hint = child(host, "dateScrollerScrollHint")
        verify(!hint.visible, "no hint while the card fits")
        const card = child(host, "card")
        host.anchors.fill = undefined
        host.width = testCase.width
        host.height = card.height * 0.6
        tryVerify(() => hint.visible, 1000, "the hint shows once the card is cut")
        compare(scroller.contentY, 0)
        const setDate = child(host, "BtnSetDate")
        setDate.forceActiveFocus(Qt.TabFocusReason)
        const y = setDate.mapToItem(scroller, 0, 0).y
        verify(y >= 0 && y + setDate.height <= scroller.height, "Set date is in view: " + y)
    }

    function test_tab_stays_in_the_panel() {
        const host = makeHost()
        host.formField.forceActiveFocus()
        const overlay = findChild(host, "overlay")
        overlay.visible = false
        overlay.visible = true
        verify(!host.formField.activeFocus, "the focus left the form when the panel showed")
        const order = ["txtYear", "txtMonth", "txtDate", "BtnSetDate", "txtYear"]
        keyClick(Qt.Key_Tab)
        for (let i = 0; i < order.length; ++i) {
            verify(child(host, order[i]).activeFocus, "Tab " + (i + 1) + " on " + order[i])
            keyClick(Qt.Key_Tab)
        }
        for (let k = 0; k < 8; ++k) {
            keyClick(Qt.Key_Backtab)
            verify(!host.formField.activeFocus && !host.formButton.activeFocus, "back-tab " + k)
        }
    }

    function test_screen_readers_find_every_control() {
        const host = makeHost()
        const controls = [["txtYear", "Year", "EditableText"], ["txtMonth", "Month", "EditableText"],
                          ["txtDate", "Day", "EditableText"],
                          ["BtnYearUp", "Next year", "Button"], ["BtnYearDown", "Previous year", "Button"],
                          ["BtnMonthUp", "Next month", "Button"], ["BtnMonthDown", "Previous month", "Button"],
                          ["BtnDayUp", "Next day", "Button"], ["BtnDayDown", "Previous day", "Button"],
                          ["BtnSetDate", "Set date", "Button"]]
        for (const [objectName, accessibleName, role] of controls) {
            // A text field speaks through its stand-in item.
            const control = child(host, objectName)
            const item = control.accessibleItem ? control.accessibleItem : control
            compare(A11y.name(item), accessibleName, objectName)
            compare(A11y.role(item), role, objectName)
        }
        compare(A11y.role(host.selector), "Dialog")
        compare(A11y.name(host.selector), "Select date")
    }

    function test_press_actions_work() {
        const host = makeHost()
        const submitted = createTemporaryObject(spyComp, testCase,
                                                { target: host.selector, signalName: "submit" })
        verify(A11y.press(child(host, "BtnMonthUp")))
        compare(shown(host), "2024|04|05")
        verify(A11y.press(child(host, "BtnDayDown")))
        compare(shown(host), "2024|04|04")
        verify(A11y.press(child(host, "BtnSetDate")))
        compare(submitted.count, 1)
        compare(submitted.signalArguments[0][0], "2024-04-04")
    }
}
