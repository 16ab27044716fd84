import QtQuick
import QtTest
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// Pull-to-refresh on the catalogue's two lists: a drag past the top sends the same list
// request again (the product's code, the filters), quietly, and the reply replaces the rows.
FaceTestCase {
    name: "CatalogueRefresh"
    views: "qrc:/qt/qml/Revez/Catalogue/Views/"

    function pullDown(list, distance) {
        const x = list.width / 2
        let y = 20
        mousePress(list, x, y)
        for (let i = 1; i <= 12; ++i) {
            y = 20 + distance * i / 12
            mouseMove(list, x, y, 16)
        }
        mouseRelease(list, x, y, Qt.LeftButton, Qt.NoModifier, 16)
    }

    function test_pull_refreshes_data() {
        return [
            { tag: "products", screen: "ProductCatalogueList_View", row: {}, list: "LstProducts",
              field: "catalogues", one: { prdt_code: "HM-1", prdt_desc: "Hammer" } },
            { tag: "pricing", screen: "ProductCataloguePricing_View", row: { prdt_code: "HM-1" },
              list: "LstPcPrice", field: "pricing", one: { prdt_uom: "BOX", prdt_price: 1 } }
        ]
    }
    function test_pull_refreshes(data) {
        const first = { code: 200 }
        first[data.field] = [data.one]
        const face = openFace(data.screen, data.row, first)
        const list = findChild(face, data.list)
        compare(list.count, 1)
        tryVerify(() => Fixture.requestCount() === 1)
        const path = Fixture.lastPath()
        const code = Fixture.lastField("prdt_code")

        const second = { code: 200 }
        second[data.field] = [data.one, data.one]
        Fixture.queueJson(second, 200)
        pullDown(list, 400 * unit)
        tryCompare(face.logic, "refreshing", true)
        compare(face.logic.state, "normal")
        verify(findChild(face, "refreshIndicator").visible)
        tryVerify(() => Fixture.requestCount() === 2)
        compare(Fixture.lastPath(), path)
        compare(Fixture.lastField("prdt_code"), code)
        tryCompare(list, "count", 2)
        compare(face.logic.refreshing, false)
    }
}
