import QtQuick
import QtTest
import Revez.TestSupport
import Revez.Core
import Revez.Test.A11y
import "../../support/qml"

// The stock balance face over its real logic: the search reaches the logic, the grid shows
// every field of the reply with its caption, every cell is a text for screen readers, and
// numbers stand right.
FaceTestCase {
    id: testCase
    name: "StockFace"
    views: "qrc:/qt/qml/Revez/Enquiries/Views/"

    function openStock() {
        const logic = Fixture.open("StockBalanceEnquiry_View", {})
        verify(logic)
        const face = showFace("StockBalanceEnquiry_View", logic)
        waitForRendering(face)
        return face
    }
    // The grid's shown cell with this text.
    function cellOf(table, text) {
        const cells = table.contentItem.children
        for (let i = 0; i < cells.length; ++i) {
            if (cells[i].visible && cells[i].display === text)
                return cells[i]
        }
        return null
    }

    function test_search_controls_are_named() {
        const face = openStock()
        const field = findChild(face, "prdt_code")
        compare(A11y.name(field), "Product code or name")
        compare(A11y.role(field), "EditableText")
        const button = findChild(face, "BtnSearch")
        compare(A11y.name(button), "Search")
        compare(A11y.role(button), "Button")
    }

    function test_empty_search_is_refused_on_the_screen() {
        const face = openStock()
        mouseClick(findChild(face, "BtnSearch"))
        compare(face.logic.state, "alert")
        const alert = findChild(face, "popupAlert")
        compare(findChild(alert, "lblDetail").text, "Please enter Product Code/Name")
        mouseClick(findChild(alert, "BtnClose"))
        compare(face.logic.state, "normal")
        compare(Fixture.requestCount(), 0)
    }

    // A new search that finds nothing keeps the rows of the earlier one, and the count line
    // says they are from it.
    function test_rows_kept_after_no_product_say_whose_they_are() {
        const face = openStock()
        const logic = face.logic
        logic.prdt_code = "HW"
        Fixture.queueJson({ code: 200, products: [
            { prdt_code: "HW-1001", prdt_desc: "Claw Hammer 16oz", prdt_bal: 1250, prdt_price: 35.5 },
            { prdt_code: "HW-1002", prdt_desc: "Measuring Tape 5m", prdt_bal: -3, prdt_price: 12 }
        ] })
        mouseClick(findChild(face, "BtnSearch"))
        tryCompare(logic, "state", "normal")
        const count = findChild(face, "lblCount")
        compare(A11y.name(count), "2 products")
        logic.prdt_code = "zzqx"
        Fixture.queueJson({ code: 404, message: "none" })
        mouseClick(findChild(face, "BtnSearch"))
        tryCompare(logic, "state", "empty")
        mouseClick(findChild(findChild(face, "popupNoMessage"), "BtnClose"))
        compare(A11y.name(count), "2 products from the earlier search \u201CHW\u201D")
    }

    // A value of twenty megabytes with no blank reaches its cell (and the column's
    // measure) cut.
    function test_a_twenty_megabyte_value_is_cut() {
        const face = openStock()
        const logic = face.logic
        mouseClick(findChild(face, "prdt_code"))
        keyClick("H")
        Fixture.queueJson({ code: 200, products: [
            { prdt_code: unbroken(1000000), prdt_desc: unbroken(20 * 1024 * 1024), prdt_bal: 1, prdt_price: 2 }
        ] })
        keyClick(Qt.Key_Return)
        tryCompare(logic, "state", "normal")
        const table = findChild(face, "GrdProducts")
        tryCompare(table, "rows", 1)
        waitForRendering(table)
        verify(longestLaidOut(face) <= TextCut.lineChars, "" + longestLaidOut(face))
    }

    function test_grid_shows_every_cell_to_screen_readers() {
        const face = openStock()
        const logic = face.logic
        mouseClick(findChild(face, "prdt_code"))
        keyClick("H")
        keyClick("W")
        compare(logic.prdt_code, "HW")
        Fixture.queueJson({ code: 200, products: [
            { prdt_code: "HW-1001", prdt_desc: "Claw Hammer 16oz", prdt_bal: 1250, prdt_price: 35.5 },
            { prdt_code: "HW-1002", prdt_desc: "Measuring Tape 5m", prdt_bal: -3, prdt_price: 12 }
        ] }, 50)
        keyClick(Qt.Key_Return)
        compare(logic.state, "loading")
        verify(findChild(face, "popupLoading").visible)
        tryCompare(logic, "state", "normal")
        compare(Fixture.lastField("prdt_search"), "HW")

        const table = findChild(face, "GrdProducts")
        compare(A11y.role(table), "Table")
        compare(A11y.name(table), "Stock balances")
        tryCompare(table, "rows", 2)
        compare(table.columns, 4)
        waitForRendering(table)
        // Columns past a narrow screen's width come into view as the grid is flicked sideways.
        const cells = A11y.names(table)
        table.contentX = Math.max(0, table.contentWidth - table.width)
        waitForRendering(table)
        const moved = A11y.names(table)
        const header = findChild(face, "GrdProductsHeader")
        header.Accessible.name = "Header"
        const headsMoved = A11y.names(header)
        compare(cellOf(table, "35.50").horizontalAlignment, Text.AlignRight)
        for (const text of ["HW-1001", "Claw Hammer 16oz", "1250", "35.50",
                            "HW-1002", "Measuring Tape 5m", "-3", "12.00"])
            verify(cells.indexOf(text) >= 0 || moved.indexOf(text) >= 0, text + " in " + cells + " / " + moved)
        table.contentX = 0
        waitForRendering(table)
        compare(A11y.role(cellOf(table, "HW-1001")), "Cell")

        const heads = A11y.names(header)
        for (const caption of ["Code", "Description", "Balance", "Price"])
            verify(heads.indexOf(caption) >= 0 || headsMoved.indexOf(caption) >= 0, caption + " in " + heads)

        compare(cellOf(table, "1250").horizontalAlignment, Text.AlignRight)
        compare(cellOf(table, "Claw Hammer 16oz").horizontalAlignment, Text.AlignLeft)
        compare(findChild(face, "lblCount").text, "2 products")
        verify(!findChild(face, "lblHint").visible)

        // Wider than the screen, the grid scrolls sideways; narrower, it fills the width.
        const total = () => {
            let sum = 0
            for (let c = 0; c < table.columns; ++c)
                sum += table.columnWidthProvider(c)
            return sum
        }
        verify(total() > table.width, total() + " against " + table.width)
        verify(table.contentWidth > table.width)
        face.width = 2400
        tryVerify(() => Math.abs(total() - table.width) < 1, 5000, "the grid fills a wide screen")
    }

    // The search field's scanner searches the code it reads; the grid's Filter narrows
    // what came back and sends nothing.
    function test_scan_searches_and_filter_narrows() {
        const face = openStock()
        const logic = face.logic
        compare(A11y.name(findChild(face, "btnScanner")), "Scan")
        Fixture.queueJson({ code: 200, products: [
            { prdt_code: "HW-1001", prdt_desc: "Claw Hammer 16oz", prdt_bal: 1250, prdt_price: 35.5 },
            { prdt_code: "HW-1002", prdt_desc: "Measuring Tape 5m", prdt_bal: -3, prdt_price: 12 },
            { prdt_code: "HW-1003", prdt_desc: "Crème Cleaner", prdt_bal: 8, prdt_price: 4 }
        ] })
        verify(A11y.press(findChild(face, "btnScanner")))
        verify(logic.scannerOpen)
        logic.scanDoneHandler("HW")
        verify(!logic.scannerOpen)
        compare(logic.prdt_code, "HW")
        tryCompare(logic, "state", "normal")
        compare(Fixture.lastField("prdt_search"), "HW")
        const requests = Fixture.requestCount()

        const table = findChild(face, "GrdProducts")
        tryCompare(table, "rows", 3)
        const filter = findChild(face, "txtSearchAccessible")
        compare(A11y.name(filter), "Filter")
        verify(A11y.act(filter, "SetFocus"))
        for (const c of "creme")
            keyClick(c)
        tryCompare(table, "rows", 1)
        compare(A11y.name(findChild(face, "lblFindCount")), "1 of 3 shown")
        // Balance descending.
        findChild(face, "txtSearch").clear()
        tryCompare(table, "rows", 3)
        verify(A11y.press(findChild(face, "BtnSort")))
        const menu = findChild(face, "sortMenu")
        tryVerify(() => menu.opened, 2000, "the menu opens")
        verify(A11y.press(findChild(menu.contentItem, "sortChoice6")))
        waitForRendering(table)
        let code = 0
        while (logic.product_list.field(code) !== "prdt_code")
            ++code
        compare(logic.product_list.text(0, code), "HW-1001")
        compare(logic.product_list.text(2, code), "HW-1002")
        // A code read into the Filter narrows without a request.
        verify(A11y.press(findChild(face, "btnScan")))
        logic.scanDoneHandler("HW-1003")
        tryCompare(table, "rows", 1)
        compare(Fixture.requestCount(), requests)
    }

    // The export stands beside the count once there are rows; before, a screen reader hears
    // that it is unavailable. Pressing it opens the save dialog on the suggested name.
    function test_export_button_reaches_screen_readers() {
        const face = openStock()
        const logic = face.logic
        const button = findChild(face, "BtnExport")
        verify(button)
        Fixture.queueJson({ code: 200, products: [ { prdt_code: "HW-1001", prdt_bal: 5 } ] })
        logic.prdt_code = "HW"
        logic.searchButtonClickHandler()
        tryCompare(logic, "state", "normal")
        tryCompare(button, "visible", true)
        compare(A11y.name(button), "Export CSV")
        compare(A11y.role(button), "Button")
        compare(A11y.description(button), "")
        verify(logic.exporter.fileName.startsWith("stock-HW-"))
        const dialog = findChild(face, "DlgExport")
        verify(dialog)
        verify(A11y.press(button))
        tryCompare(dialog, "visible", true)
        verify(String(dialog.selectedFile).endsWith("/" + logic.exporter.fileName))
        dialog.reject()
        compare(Fixture.requestCount(), 1)
    }
}
