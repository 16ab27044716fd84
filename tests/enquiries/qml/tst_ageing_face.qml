import QtQuick
import QtTest
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// The debtor ageing faces over their real logic: the form's fields open their selectors,
// only a selector's controls are in reach while it shows, a pick fills the form; the
// detail shows its labels, figures and chart to the eye and to screen readers.
FaceTestCase {
    id: testCase
    name: "AgeingFaces"
    views: "qrc:/qt/qml/Revez/Enquiries/Views/"

    function openForm() {
        return openFace("DebtorAgeingEnquiry_View",
                        { tmm_rpt_start_date: "STARTOFTHISMONTH", tmm_rpt_end_date: "TODAY" },
                        { code: 200, accts: [{ acct_no: 3000 }] })
    }
    function formField(face, name) {
        const field = findChild(findChild(face, "GrpForm"), name)
        verify(field, name)
        return field
    }
    // The names of every control a screen reader finds on the face.
    function reachable(face) {
        face.Accessible.name = "Screen"
        return A11y.names(face)
    }
    function openDetail(balances) {
        const face = openFace("DebtorAgeingDetail_View",
                              { dbtr_no: 57, dbtr_name: "D100 Example Trading", date_from: "2024-03-01",
                                date_to: "2024-03-15", acct_no: "3000" },
                              { code: 200, balances: balances })
        waitForRendering(face)
        return face
    }

    function test_form_fields_are_named_and_show_the_range() {
        const face = openForm()
        const names = { txtDebtor: "Debtor", txtDateFrom: "Date from", txtDateTo: "Date to",
                        BtnSubmit: "Submit" }
        for (const objectName in names)
            compare(A11y.name(formField(face, objectName)), names[objectName], objectName)
        compare(A11y.description(formField(face, "txtDateFrom")), face.logic.txtDateFrom)
        compare(findChild(formField(face, "txtDateTo"), "lblValue").text, face.logic.txtDateTo)
    }

    function test_date_field_opens_the_date_selector_alone() {
        const face = openForm()
        const logic = face.logic
        verify(A11y.press(formField(face, "txtDateTo")))
        compare(logic.state, "dateSelect")
        const selector = findChild(face, "dateSelector")
        verify(selector.visible)
        const shown = reachable(face)
        verify(shown.indexOf("Set date") >= 0, shown)
        for (const hidden of ["Submit", "Debtor", "Date from", "Settings"])
            compare(shown.indexOf(hidden), -1, hidden + " is out of reach")
        verify(shown.indexOf("Close date selector") >= 0, shown)

        mouseClick(findChild(selector, "BtnYearDown"))
        mouseClick(findChild(selector, "BtnSetDate"))
        compare(logic.state, "normal")
        verify(!selector.visible)
        compare(logic.txtDateTo.substring(0, 4), String(Number(logic.txtDateFrom.substring(0, 4)) - 1))
        compare(findChild(formField(face, "txtDateTo"), "lblValue").text, logic.txtDateTo)
    }

    function test_debtor_selector_finds_and_fills_the_form() {
        const face = openForm()
        const logic = face.logic
        mouseClick(formField(face, "txtDebtor"))
        compare(logic.state, "debtorSelect")
        const panel = findChild(face, "debtorSelector")
        verify(panel.visible)
        const search = findChild(panel, "txtDebtor")
        compare(A11y.name(search), "Debtor code or name")
        const shown = reachable(face)
        for (const name of ["Debtor code or name", "Find", "Cancel"])
            verify(shown.indexOf(name) >= 0, name + " in " + shown)
        for (const hidden of ["Submit", "Date from", "Date to", "Back"])
            compare(shown.indexOf(hidden), -1, hidden + " is out of reach")

        mouseClick(search)
        keyClick("D")
        Fixture.queueJson({ code: 200, debtors: [{ dbtr: "D100 Example Trading", dbtr_no: 57 },
                                                 { dbtr: "D200 Other Debtor", dbtr_no: 58 }] })
        mouseClick(findChild(panel, "BtnFind"))
        tryCompare(logic.debtorSelector, "state", "normal")
        const list = findChild(panel, "LstDebtor")
        compare(list.count, 2)
        compare(A11y.name(rowOf(list, 1)), "D200 Other Debtor")
        mouseClick(rowOf(list, 1))
        compare(logic.state, "normal")
        verify(!panel.visible)
        compare(findChild(formField(face, "txtDebtor"), "lblValue").text, "D200 Other Debtor")
        compare(A11y.description(formField(face, "txtDebtor")), "D200 Other Debtor")

        // Open again: the search and its rows are still there.
        mouseClick(formField(face, "txtDebtor"))
        compare(search.text, "D")
        compare(list.count, 2)
        mouseClick(findChild(panel, "BtnCancel"))
        compare(logic.state, "normal")

        mouseClick(formField(face, "BtnSubmit"))
        compare(Fixture.topName(), "DebtorAgeingDetail_View")
        compare(Fixture.topData().dbtr_no, 58)
    }

    function test_detail_shows_labels_figures_and_chart() {
        const face = openDetail([{ total_outstanding: 12345.6, month0: 1000, month1: 0, month2: -250.5,
                                   month3: 4000, month4: 0, month5: 0, month6: 7596.1 }])
        const texts = {
            lblDebtor: "D100 Example Trading", lblRange: "2024-03-01 to 2024-03-15",
            lblOutstandingCaption: "Total outstanding", lblOutstanding: "12,345.60",
            lblCurrent: "Mar 2024:", lblCurrentMonth: "1,000.00",
            lblFirst: "Feb 2024:", lblFirstMonth: "0.00",
            lblSecond: "Jan 2024:", lblSecondMonth: "-250.50",
            lblThird: "Dec 2023:", lblThirdMonth: "4,000.00",
            lblForth: "Nov 2023:", lblFifth: "Oct 2023:",
            lblFifthOlder: "Sep 2023 and Older:", lblFifthOlderMonth: "7,596.10"
        }
        for (const objectName in texts) {
            const item = findChild(face, objectName)
            verify(item, objectName)
            compare(item.text, texts[objectName], objectName)
            compare(A11y.name(item), texts[objectName], objectName)
            compare(A11y.role(item), "StaticText", objectName)
        }

        const chart = findChild(face, "chartAgeing")
        compare(A11y.name(chart), "Ageing chart")
        compare(A11y.role(chart), "Chart")
        const axis = findChild(chart, "axis")
        const bars = []
        for (let i = 0; i < 7; ++i) {
            bars.push(findChild(chart, "bar" + i))
            verify(bars[i], "bar" + i)
            compare(findChild(chart, "barLabel" + i).text, texts[["lblCurrent", "lblFirst", "lblSecond",
                "lblThird", "lblForth", "lblFifth", "lblFifthOlder"][i]].replace(":", ""))
        }
        tryVerify(() => bars[6].height > bars[3].height && bars[3].height > bars[0].height, 5000, "heights")
        compare(bars[1].height, 0)
        verify(bars[0].y + bars[0].height <= axis.y + 1, "owed rises above the axis")
        verify(bars[2].y >= axis.y - 1 && bars[2].height > 0, "a credit falls below it")
    }

    function test_detail_puts_the_chart_beside_the_figures_when_wide() {
        const face = openDetail([])
        const chart = findChild(face, "chartAgeing")
        const figures = findChild(face, "GrpBuckets")
        verify(figures.y > chart.y + chart.height - 1, "the chart first on a narrow screen")
        face.width = 1600
        face.height = 900
        tryVerify(() => chart.x >= figures.x + figures.width, 5000, "beside")
        verify(chart.y < figures.y + figures.height && chart.y + chart.height > figures.y)
        for (let i = 0; i < 7; ++i)
            compare(findChild(chart, "bar" + i).height, 0)
    }

    // Phone landscape, 1920 x 1080 at 480 dpi (960 x 540 units): Submit shows whole without
    // the form being scrolled.
    function test_landscape_submit_in_reach() {
        const oldW = width, oldH = height
        width = 960 * unit
        height = 540 * unit
        const face = openForm()
        const form = findChild(face, "GrpForm")
        const button = findChild(face, "BtnSubmit")
        waitForRendering(face)
        compare(form.contentY, 0)
        const top = button.mapToItem(form, 0, 0).y
        verify(top >= 0 && top + button.height <= form.height + 0.5, "Submit shows whole: " + top)
        width = oldW
        height = oldH
    }
}
