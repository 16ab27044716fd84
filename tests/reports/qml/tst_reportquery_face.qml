import QtQuick
import QtTest
import Revez.Core
import Revez.Ui
import Revez.Reports.Views
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// The report query form's face over its real logic: the fields show the range, a tap on
// one opens the selector on its date and the pick comes back to it, only the selector
// can be reached while it shows, and Submit reaches the range check.
FaceTestCase {
    id: testCase
    name: "ReportQueryFace"
    views: "qrc:/qt/qml/Revez/Reports/Views/"

    readonly property var record: ({ tmm_no: 211, tmm_name: "Monthly Sales", tmm_type: "report_query",
                                     tmm_url: "http://srv/revezezazid/report/sales",
                                     tmm_rpt_start_date: "STARTOFTHISMONTH",
                                     tmm_rpt_end_date: "ENDOFTHISMONTH" })

    function openForm() {
        const logic = Fixture.open("RptQuery_View", record)
        verify(logic)
        const face = showFace("RptQuery_View", logic)
        waitForRendering(face)
        return face
    }
    function selector(face) {
        return findChild(face, "dateSelector")
    }
    // The day before a "YYYY-MM-DD" text within its month.
    function dayBefore(date) {
        const parts = date.split("-")
        const day = Number(parts[2]) - 1
        return parts[0] + "-" + parts[1] + "-" + (day < 10 ? "0" : "") + day
    }

    function test_fields_open_the_selector_on_their_dates() {
        const face = openForm()
        const logic = face.logic
        const from = findChild(face, "txtDateFrom")
        const to = findChild(face, "txtDateTo")
        compare(from.text, logic.txtDateFrom)
        compare(to.text, logic.txtDateTo)
        verify(logic.txtDateFrom.endsWith("-01"))
        compare(findChild(face, "actionBar").title, "Monthly Sales")

        // The end of the month, one day back.
        const end = logic.txtDateTo
        mouseClick(to)
        compare(logic.state, "dateSelect")
        const panel = selector(face)
        verify(panel && panel.visible)
        compare(panel.txtDate, end.split("-")[2])
        mouseClick(findChild(panel, "BtnDayDown"))
        mouseClick(findChild(panel, "BtnSetDate"))
        compare(logic.state, "normal")
        verify(!panel.visible)
        compare(logic.txtDateTo, dayBefore(end))
        compare(to.text, dayBefore(end))
        compare(from.text, logic.txtDateFrom, "the other field keeps its date")

        // The start field opens on its own date, not on the one picked last.
        mouseClick(from)
        compare(selector(face).txtDate, "01")
        compare(selector(face).txtMonth, logic.txtDateFrom.split("-")[1])
    }

    function test_only_the_selector_can_be_reached_while_it_shows() {
        const face = openForm()
        const open = A11y.names(face.Window.window)
        for (const name of ["Date from", "Date to", "Submit", "Back", "Settings"])
            verify(open.indexOf(name) >= 0, name + " is reachable on the form")

        verify(A11y.press(findChild(face, "txtDateFrom").accessibleItem), "a screen reader's press opens it")
        compare(face.logic.state, "dateSelect")
        const covered = A11y.names(face.Window.window)
        for (const name of ["Year", "Month", "Day", "Next day", "Previous month", "Set date"])
            verify(covered.indexOf(name) >= 0, name + " is reachable in the selector")
        for (const hidden of ["Date from", "Date to", "Submit", "Back", "Settings"])
            verify(covered.indexOf(hidden) < 0, hidden + " is out of reach under the selector")

        verify(A11y.press(findChild(selector(face), "BtnSetDate")))
        compare(face.logic.state, "normal")
        verify(A11y.names(face.Window.window).indexOf("Submit") >= 0)
    }

    function test_names_and_roles() {
        const face = openForm()
        // A text field speaks through its stand-in item.
        compare(A11y.name(findChild(face, "txtDateFrom").accessibleItem), "Date from")
        compare(A11y.role(findChild(face, "txtDateFrom").accessibleItem), "EditableText")
        compare(A11y.name(findChild(face, "txtDateTo").accessibleItem), "Date to")
        compare(A11y.name(findChild(face, "btnSubmit")), "Submit")
        compare(A11y.role(findChild(face, "btnSubmit")), "Button")
    }

    function test_submit_checks_the_range() {
        const face = openForm()
        const logic = face.logic
        logic.txtDateFrom = "2099-12-31"
        mouseClick(findChild(face, "btnSubmit"))
        compare(logic.state, "alert")
        const alert = findChild(face, "popupAlert")
        compare(alert.detail, "Date from cannot greater than date to.")
        mouseClick(findChild(alert, "BtnClose"))
        compare(logic.state, "normal")
        compare(Fixture.topName(), "RptQuery_View")

        logic.txtDateFrom = logic.txtDateTo
        mouseClick(findChild(face, "btnSubmit"))
        compare(Fixture.topName(), "RptDetail_View")
        compare(Object.keys(Fixture.topData()).sort().join(","), "tmm_parameters,tmm_url")
    }
}
