import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.Core
import Revez.TestSupport
import "../../support/qml"

// The clock-in face over the real logic: the field and the buttons reach it, the verdict
// shows as a named tick or cross over the status line, its loading overlay covers the
// screen while the request is out, and the Scan button opens the scanner.
FaceTestCase {
    id: testCase
    name: "ClockInFace"
    views: "qrc:/qt/qml/Revez/Messages/Views/"

    function openClockIn() {
        const logic = Fixture.open("ClockIn_View", {})
        verify(logic)
        return showFace("ClockIn_View", logic)
    }
    function child(item, name) {
        const found = findChild(item, name)
        verify(found !== null, "no " + name)
        return found
    }

    function test_controls_for_screen_readers() {
        const face = openClockIn()
        const field = child(face, "txtStudentID")
        compare(A11y.name(field), "Student ID")
        compare(A11y.role(field), "EditableText")
        const scan = child(face, "btnScanner")
        compare(A11y.name(scan), "Scan")
        compare(A11y.role(scan), "Button")
        const clockIn = child(face, "btnClockIn")
        compare(A11y.name(clockIn), "Clock In")
        verify(!clockIn.enabled)
        verify(A11y.description(clockIn).indexOf("Unavailable") === 0, A11y.description(clockIn))
        // A screen reader's press on the dimmed button sends nothing.
        A11y.press(clockIn)
        wait(50)
        compare(Fixture.requestCount(), 0)
        verify(!child(face, "imgClockStatus").visible)
        compare(face.logic.title, "Student Time Attendance")
    }

    // On a small phone the verdict shows whole with the field, without scrolling.
    function test_verdict_in_view_on_a_small_phone() {
        const face = openClockIn()
        face.width = 360 * unit
        face.height = 640 * unit
        const field = child(face, "txtStudentID")
        field.forceActiveFocus()
        keyClick("7")
        Fixture.queueJson({ code: 200, customer_display_name: "Muhammad Haziq bin Roslan",
                            message: "Clocked in at 08:02." })
        mouseClick(child(face, "btnClockIn"))
        tryCompare(face.logic, "loadingOverlay", false)
        const form = child(face, "GrpForm")
        compare(form.contentY, 0)
        const status = child(face, "statusMessage")
        verify(status.text !== "")
        const bottom = status.mapToItem(form, 0, 0).y + status.height
        verify(bottom <= form.height, "the verdict's words are in view: " + bottom + " of " + form.height)
    }

    // A name of a million characters with no blank reaches the status line cut.
    function test_a_megabyte_name_is_cut() {
        const face = openClockIn()
        child(face, "txtStudentID").forceActiveFocus()
        keyClick("7")
        Fixture.queueJson({ code: 200, customer_display_name: unbroken(1000000),
                            message: unbroken(20 * 1024 * 1024) })
        mouseClick(child(face, "btnClockIn"))
        tryCompare(face.logic, "loadingOverlay", false)
        waitForRendering(face)
        verify(child(face, "statusMessage").text.length > 0)
        verify(longestLaidOut(face) <= 2 * TextCut.lineChars + 10, "" + longestLaidOut(face))
    }

    function test_typing_and_verdicts() {
        const face = openClockIn()
        const field = child(face, "txtStudentID")
        const clockIn = child(face, "btnClockIn")
        // The faint button comes with a line, in full contrast, that says what it waits for.
        const hint = child(face, "lblClockInHint")
        verify(hint.visible)
        field.forceActiveFocus()
        keyClick("0")
        keyClick("4")
        keyClick("2")
        compare(face.logic.txtStudentID, "042")
        verify(clockIn.enabled)
        compare(A11y.description(clockIn), "")
        verify(!hint.visible)

        Fixture.queueJson({ code: 200, customer_display_name: "Nur Aisyah", message: "Clocked in at 08:02." }, 300)
        mouseClick(clockIn)
        const loading = child(face, "popupLoading")
        verify(loading.visible)
        verify(!child(face, "GrpForm").enabled)
        compare(face.logic.state, "normal")
        tryCompare(face.logic, "loadingOverlay", false)
        verify(!loading.visible)
        verify(child(face, "GrpForm").enabled)
        compare(Fixture.lastField("customer_code"), "42")

        const picture = child(face, "imgClockStatus")
        verify(picture.visible)
        compare(String(picture.source), "qrc:/assets/images/tick.png")
        compare(A11y.name(picture), "Accepted")
        const status = child(face, "statusMessage")
        compare(status.text, "042 - Nur Aisyah - Clocked in at 08:02.")
        compare(status.textFormat, Text.PlainText)
        compare(A11y.name(status), status.text)
        compare(field.text, "")
        verify(!clockIn.enabled)

        field.forceActiveFocus()
        keyClick("7")
        Fixture.queueJson({ code: 404, message: "Unknown student." })
        mouseClick(clockIn)
        tryVerify(() => A11y.name(picture) === "Refused", 3000, "the cross")
        compare(String(picture.source), "qrc:/assets/images/untick.png")
        compare(status.text, "7 - Unknown student.")
    }

    function test_scan_fills_the_field() {
        const face = openClockIn()
        const launcher = child(face, "scanLauncher")
        verify(!launcher.opened)
        mouseClick(child(face, "btnScanner"))
        verify(face.logic.scannerOpen)
        tryVerify(() => launcher.panel !== null, 5000, "the scanner loads")
        // No camera here: the panel says so and the field is left alone.
        tryCompare(launcher.panel.scanner, "state", "unavailable", 5000)
        compare(face.logic.txtStudentID, "")
        // The back key closes the scanner, not the screen.
        verify(face.logic.backKeyHandler())
        verify(!face.logic.scannerOpen)
        verify(!launcher.opened)
        compare(Fixture.topName(), "ClockIn_View")

        // A code read goes into the field; Clock In is then one tap.
        mouseClick(child(face, "btnScanner"))
        tryVerify(() => launcher.panel !== null, 5000, "the scanner loads again")
        launcher.panel.done("1007")
        verify(!launcher.opened)
        compare(child(face, "txtStudentID").text, "1007")
        verify(child(face, "btnClockIn").enabled)
    }
}
