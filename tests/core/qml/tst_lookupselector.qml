import QtQuick
import QtTest
import Revez.Core
import Revez.Ui
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// The lookup selector's face over its real logic: the field named by the setup, Find and
// Cancel, rows that report their pick, and overlays over the panel itself.
FaceTestCase {
    id: testCase
    name: "LookupSelectorFace"

    Component {
        id: viewComp
        Item {
            width: testCase.width
            height: testCase.height
        }
    }
    SignalSpy {
        id: submitSpy
        signalName: "submit"
    }
    SignalSpy {
        id: cancelSpy
        signalName: "cancel"
    }

    function showSelector(kind) {
        const selector = Fixture.lookupSelector(kind)
        verify(selector, kind)
        const area = createTemporaryObject(viewComp, testCase)
        const comp = Qt.createComponent("qrc:/qt/qml/Revez/Ui/LookupSelectorView.qml")
        compare(comp.status, Component.Ready, comp.errorString())
        const panel = comp.createObject(area, { selector: selector })
        verify(panel)
        submitSpy.target = selector
        submitSpy.clear()
        cancelSpy.target = selector
        cancelSpy.clear()
        return panel
    }

    function test_fields_named_by_setup_data() {
        return [
            { tag: "debtor", kind: "debtor", field: "txtDebtor", list: "LstDebtor", label: "Debtor code or name" },
            { tag: "category", kind: "category", field: "txtCategory", list: "LstBrand", label: "Category name" },
            { tag: "group", kind: "group", field: "txtGroup", list: "LstGroup", label: "Product group name" },
            { tag: "brand", kind: "brand", field: "txtBrand", list: "LstBrand", label: "Brand name" },
            { tag: "model", kind: "model", field: "txtModel", list: "LstBrand", label: "Model name" }
        ]
    }
    function test_fields_named_by_setup(data) {
        const panel = showSelector(data.kind)
        const field = findChild(panel, data.field)
        verify(field, data.field)
        compare(A11y.name(field.accessibleItem), data.label)
        verify(findChild(panel, data.list))
        compare(A11y.name(findChild(panel, "BtnFind")), "Find")
        compare(A11y.name(findChild(panel, "BtnCancel")), "Cancel")
        compare(panel.opacity, 0.95)
        compare(panel.width, testCase.width)
        compare(panel.height, testCase.height)
        // A blank panel says what to type, below the field.
        const hint = findChild(panel, "lblHint")
        verify(hint.visible)
        compare(A11y.name(hint), "Type part of the " + data.label.toLowerCase() + ", then tap Find.")
        verify(hint.mapToItem(panel, 0, 0).y >= field.mapToItem(panel, 0, field.height).y)
    }

    // A narrow screen leaves the search field the room, with Find still whole.
    function test_narrow_panel_favours_the_field() {
        const panel = showSelector("brand")
        panel.parent.width = 540 // a small phone: 360 units
        const field = findChild(panel, "txtBrand")
        const find = findChild(panel, "BtnFind")
        verify(field.width > find.width, field.width + " beside " + find.width)
        verify(find.width >= find.implicitContentWidth + find.leftPadding + find.rightPadding)
        panel.parent.width = 900
        compare(find.width, find.implicitWidth)
    }

    function test_search_pick_and_cancel() {
        const panel = showSelector("debtor")
        const selector = panel.selector
        const field = findChild(panel, "txtDebtor")
        mouseClick(field)
        keyClick("D")
        keyClick("1")
        compare(selector.searchText, "D1")
        Fixture.queueJson({ code: 200, debtors: [{ dbtr: "D100 Example Trading", dbtr_no: 57 },
                                                 { dbtr: "D101 Other", dbtr_no: 58 }] }, 100)
        mouseClick(findChild(panel, "BtnFind"))
        compare(selector.state, "loading")
        verify(findChild(panel, "popupLoading").visible)
        tryCompare(selector, "state", "normal")
        compare(Fixture.lastField("dbtr_code"), "D1")

        const list = findChild(panel, "LstDebtor")
        compare(list.count, 2)
        const row = rowOf(list, 0)
        compare(A11y.name(row), "D100 Example Trading")
        mouseClick(row)
        compare(submitSpy.count, 1)
        compare(submitSpy.signalArguments[0][0], "D100 Example Trading/////57")

        mouseClick(findChild(panel, "BtnCancel"))
        compare(cancelSpy.count, 1)
    }

    function test_overlays_lie_over_the_panel() {
        const panel = showSelector("category")
        const selector = panel.selector
        mouseClick(findChild(panel, "BtnFind"))
        compare(selector.state, "alert")
        const alert = findChild(panel, "popupAlert")
        verify(alert.visible)
        compare(findChild(alert, "lblDetail").text, "Please enter Product Category")
        // Nothing beneath the alert takes a tap.
        mouseClick(findChild(panel, "BtnCancel"))
        compare(cancelSpy.count, 0)
        mouseClick(findChild(alert, "BtnClose"))
        compare(selector.state, "normal")
        verify(!alert.visible)

        Fixture.queueJson({ code: 500 })
        selector.searchText = "x"
        mouseClick(findChild(panel, "BtnFind"))
        tryCompare(selector, "state", "empty")
        const empty = findChild(panel, "popupNoMessage")
        compare(findChild(empty, "lblDetail").text, "Category not found!")
        mouseClick(findChild(empty, "BtnClose"))
        compare(selector.state, "normal")
    }
}
