import QtQuick
import QtTest
import Revez.Approvals.Views
import Revez.Test.A11y

// The line popup on its own: rows from the lines it holds when made, and only those.
TestCase {
    id: testCase
    name: "PopupWFDetail"
    width: 600
    height: 900
    visible: true
    when: windowShown

    Component {
        id: popupComp
        PopupWFDetail { }
    }
    SignalSpy {
        id: closeSpy
        signalName: "close"
    }

    function test_rows_built_once() {
        const popup = createTemporaryObject(popupComp, testCase,
                                            { doc_details: [{ product_desc: "A", quantity: 1, amount: 1 }] })
        compare(popup.CLOSE, "close")
        const area = findChild(popup, "GrpDataDetail")
        verify(findChild(area, "lineRow0"))
        popup.doc_details = [{ product_desc: "B" }, { product_desc: "C" }]
        verify(!findChild(area, "lineRow1"), "a later change leaves the rows")
        compare(findChild(findChild(area, "lineRow0"), "lblDescription").text, "A")
        closeSpy.target = popup
        mouseClick(findChild(popup, "BtnClose"))
        compare(closeSpy.count, 1)
    }

    function test_missing_lines() {
        const popup = createTemporaryObject(popupComp, testCase)
        compare(findChild(findChild(popup, "GrpDataDetail"), "lineRow0"), null)
    }

    // At 360 units wide a long description wraps whole and its line grows to hold it;
    // Qty and Amount keep one size on every line, and the lines read as a table.
    function test_long_description_wraps_whole() {
        const popup = createTemporaryObject(popupComp, testCase, { width: 360 * 1.5, doc_details: [
            { product_desc: "HW-1001:Cordless Drill 18V with two batteries and a case", quantity: 12, amount: 1234.5 },
            { product_desc: "Delivery charge to Kuala Lumpur warehouse", quantity: 1, amount: 98765432.1 }
        ] })
        const area = findChild(popup, "GrpDataDetail")
        for (let i = 0; i < 2; ++i) {
            const row = findChild(area, "lineRow" + i)
            const description = findChild(row, "lblDescription")
            verify(description.lineCount > 1, "wraps")
            verify(!description.truncated, "not cut")
            verify(description.contentHeight <= row.height + 0.5, "the line holds it")
            const amount = findChild(row, "lblAmount")
            verify(!amount.truncated)
            verify(amount.contentWidth <= amount.width + 0.5, "the amount fits its cell")
            compare(amount.font.pixelSize, findChild(findChild(area, "lineRow0"), "lblAmount").font.pixelSize)
            compare(findChild(row, "lblQuantity").font.pixelSize, amount.font.pixelSize)
        }
        compare(A11y.role(area), "Table")
        compare(A11y.role(findChild(findChild(area, "lineRow0"), "lblAmount")), "Cell")
        compare(A11y.name(findChild(findChild(area, "lineRow0"), "lblAmount")), "1,234.50")
    }
}
