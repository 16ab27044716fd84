import QtQuick
import QtTest
import Revez.Approvals.Views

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

    function test_long_description_keeps_its_cell() {
        const popup = createTemporaryObject(popupComp, testCase, { doc_details: [
            { product_desc: "A very long description of a line that would never fit in its cell at all", quantity: 12, amount: 1234.5 }
        ] })
        const row = findChild(findChild(popup, "GrpDataDetail"), "lineRow0")
        const description = findChild(row, "lblDescription")
        const amount = findChild(row, "lblAmount")
        compare(description.lineCount, 1)
        verify(description.truncated)
        verify(amount.x + amount.width <= row.width + 0.5)
        compare(amount.text, "1234.50")
    }
}
