import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.Core
import Revez.Picture
import Revez.TestSupport
import "../../support/qml"

// The catalogue's faces: what a user and a screen reader find on each screen, and where
// their taps lead.
FaceTestCase {
    id: testCase
    name: "CatalogueFaces"
    views: "qrc:/qt/qml/Revez/Catalogue/Views/"

    function product(code, desc, pictureExist) {
        return { prdt_no: 42, prdt_code: code, prdt_desc: desc, prdt_name2: "Tukul",
                 prdt_group: "Hand Tools", prdt_brand: "Harimau", prdt_model: "HM Series",
                 prdt_category: "Professional", prdt_price: 12.5, prdt_picture_exist: pictureExist }
    }

    // Everything a screen reader can reach in the window.
    function reachable(item) {
        return A11y.names(item.Window.window)
    }

    function openFilters() {
        const logic = Fixture.open("ProductCatalogue_View", {})
        return showFace("ProductCatalogue_View", logic)
    }

    // Filters

    function test_filters_named_for_screen_readers() {
        const face = openFilters()
        const controls = [["txtProductGroup", "Product group"], ["txtBrand", "Brand"],
                          ["txtModel", "Model"], ["txtCategory", "Category"],
                          ["BtnClearProductGroup", "Clear product group"], ["BtnClearBrand", "Clear brand"],
                          ["BtnClearModel", "Clear model"], ["BtnClearCategory", "Clear category"],
                          ["BtnSearch", "Search"]]
        for (const [objectName, accessible] of controls) {
            const item = findChild(face, objectName)
            verify(item, objectName)
            compare(A11y.name(item), accessible, objectName)
            compare(A11y.role(item), "Button", objectName)
        }
        // Nothing chosen: the clear buttons say they are unavailable and ignore a press.
        const clear = findChild(face, "BtnClearBrand")
        verify(!clear.enabled)
        verify(A11y.description(clear).indexOf("Unavailable") === 0)
        compare(A11y.description(findChild(face, "txtBrand")), "Any")
    }

    // A tap opens the selector over the whole screen, and then only its controls are
    // within reach; a pick fills the field, and its clear button empties it again.
    function test_choose_and_clear_a_brand() {
        const face = openFilters()
        const logic = face.logic
        mouseClick(findChild(face, "txtBrand"))
        compare(logic.state, "brandSelect")
        const overlay = findChild(face, "selectorOverlay1")
        tryVerify(() => overlay.panel !== null && overlay.visible)
        const panel = overlay.panel
        compare(panel.width, face.width)
        compare(panel.height, face.height)

        const open = reachable(face)
        for (const name of ["Brand name", "Find", "Cancel"])
            verify(open.indexOf(name) >= 0, name + " in " + open)
        for (const name of ["Search", "Back", "Settings", "Product group", "Clear brand"])
            verify(open.indexOf(name) < 0, name + " is beneath the panel: " + open)

        const field = findChild(panel, "txtBrand")
        mouseClick(field)
        keyClick("h")
        Fixture.queueJson({ code: 200, brands: [{ brnd: "Harimau", brnd_no: 3 }, { brnd: "Kuatmas", brnd_no: 7 }] })
        mouseClick(findChild(panel, "BtnFind"))
        tryCompare(panel.selector, "state", "normal")
        compare(Fixture.lastField("prdt_brand"), "h")
        const row = rowOf(findChild(panel, "LstBrand"), 1)
        compare(A11y.name(row), "Kuatmas")
        mouseClick(row)

        compare(logic.state, "normal")
        verify(!overlay.visible)
        compare(logic.brand_no, 7)
        compare(findChild(findChild(face, "txtBrand"), "lblChosen").text, "Kuatmas")
        compare(A11y.description(findChild(face, "txtBrand")), "Kuatmas")
        verify(reachable(face).indexOf("Search") >= 0)

        const clear = findChild(face, "BtnClearBrand")
        verify(clear.enabled)
        verify(A11y.press(clear))
        compare(logic.brand_no, 0)
        compare(logic.brandName, "")
        verify(!clear.enabled)
    }

    // Search right under the filters when they fit; pinned to the bottom when they do not.
    function test_search_stays_in_reach_data() {
        return [{ tag: "small phone", height: 700, pinned: true }, { tag: "tall", height: 1800, pinned: false }]
    }
    function test_search_stays_in_reach(data) {
        const face = openFilters()
        face.height = data.height
        const bar = findChild(face, "GrpSearch")
        const search = findChild(face, "BtnSearch")
        tryCompare(bar, "pinned", data.pinned)
        const bottom = search.mapToItem(face, 0, search.height).y
        verify(bottom <= face.height, "Search within the screen: " + bottom)
        const lastField = findChild(face, "txtCategory")
        const fieldsEnd = lastField.mapToItem(face, 0, lastField.height).y
        if (data.pinned)
            compare(Math.round(bar.mapToItem(face, 0, bar.height).y), face.height)
        else
            verify(search.mapToItem(face, 0, 0).y - fieldsEnd < 100 * unit, "right under the filters")
    }

    function test_search_opens_the_list() {
        const face = openFilters()
        Fixture.queueJson({ code: 200, catalogues: [] })
        mouseClick(findChild(face, "BtnSearch"))
        compare(Fixture.topName(), "ProductCatalogueList_View")
        compare(Fixture.topData().brand_no, 0)
        compare(Fixture.topData().prdt_price, "")
    }

    // Product list

    function test_grid_rows_and_cells() {
        const face = openFace("ProductCatalogueList_View", {},
                              { code: 200, catalogues: [product("HM-1", "Hammer", 1),
                                                        product("SD-2", "Screwdriver", 0)] })
        const grid = findChild(face, "LstProducts")
        compare(grid.count, 2)
        compare(A11y.role(grid), "Table")
        const row = rowOf(grid, 0)
        compare(A11y.name(row), "HM-1 Hammer")
        const cells = A11y.names(row)
        for (const text of ["HM-1", "Hammer", "Hand Tools", "Harimau", "HM Series", "Professional", "12.50"])
            verify(cells.indexOf(text) >= 0, text + " in " + cells)
        for (const caption of ["Code", "Description", "Group", "Brand", "Model", "Category", "Price"])
            verify(reachable(face).indexOf(caption) >= 0, caption)

        mouseClick(rowOf(grid, 1))
        compare(Fixture.topName(), "ProductCatalogueDetail_View")
        compare(Fixture.topData().prdt_code, "SD-2")
        compare(Fixture.topData().prdt_price, 12.5)
    }

    // The grid's Filter narrows the products that came back, with the scanner beside it;
    // a cell shows the match in bold, and nothing is sent.
    function test_grid_filter() {
        const face = openFace("ProductCatalogueList_View", {},
                              { code: 200, catalogues: [product("HM-1", "Hammer", 1),
                                                        product("SD-2", "Screwdriver", 0),
                                                        product("SD-3", "Screwdriver set", 0)] })
        const grid = findChild(face, "LstProducts")
        const requests = Fixture.requestCount()
        const field = findChild(face, "txtSearchAccessible")
        compare(A11y.name(field), "Filter")
        compare(A11y.name(findChild(face, "btnScan")), "Scan")
        verify(A11y.act(field, "SetFocus"))
        for (const c of "sd-")
            keyClick(c)
        compare(grid.count, 2)
        compare(A11y.name(findChild(face, "lblFindCount")), "2 of 3 shown")
        compare(findChild(rowOf(grid, 0), "cell0").text, "<b><u>SD-</u></b>2")
        compare(A11y.name(findChild(rowOf(grid, 0), "cell0")), "SD-2")
        // Name descending.
        verify(A11y.press(findChild(face, "BtnSort")))
        const menu = findChild(face, "sortMenu")
        tryVerify(() => menu.opened, 2000, "the menu opens")
        compare(A11y.name(findChild(menu.contentItem, "sortChoice4")), "Name descending")
        verify(A11y.press(findChild(menu.contentItem, "sortChoice4")))
        compare(A11y.name(rowOf(grid, 0)), "SD-3 Screwdriver set")
        // Filtering and sorting sent nothing.
        compare(Fixture.requestCount(), requests)
        mouseClick(rowOf(grid, 1))
        compare(Fixture.topName(), "ProductCatalogueDetail_View")
        compare(Fixture.topData().prdt_code, "SD-2")
    }

    // A code read by the scanner goes into the Filter.
    function test_scan_fills_the_filter() {
        const face = openFace("ProductCatalogueList_View", {},
                              { code: 200, catalogues: [product("HM-1", "Hammer", 1),
                                                        product("SD-2", "Screwdriver", 0)] })
        const logic = face.logic
        verify(A11y.press(findChild(face, "btnScan")))
        verify(logic.scannerOpen)
        logic.scanDoneHandler("HM-1")
        verify(!logic.scannerOpen)
        compare(findChild(face, "txtSearch").text, "HM-1")
        compare(findChild(face, "LstProducts").count, 1)
    }

    // Side by side under their captions when the screen is wide enough; on a narrow one
    // description and price above, the code and a run of the others below.
    function test_grid_bands_follow_the_width_data() {
        return [{ tag: "phone", width: 600, bands: 2 }, { tag: "tablet", width: 2400, bands: 1 }]
    }
    function test_grid_bands_follow_the_width(data) {
        const face = openFace("ProductCatalogueList_View", {},
                              { code: 200, catalogues: [product("HM-1", "Hammer", 1)] })
        face.width = data.width
        const grid = findChild(face, "LstProducts")
        compare(grid.bands.length, data.bands)
        const row = rowOf(grid, 0)
        const area = row.contentArea
        const at = (item) => item.mapToItem(area, 0, 0)
        const cells = []
        for (let i = 0; i < 7; ++i)
            cells.push(findChild(row, "cell" + i))
        tryVerify(() => at(cells[2]).y > at(cells[1]).y === (data.bands === 2))
        compare(at(cells[0]).y, at(cells[2]).y)
        for (let i = 0; i < 7; ++i) {
            const left = at(cells[i]).x
            // A run's cells past its end are cut to nothing.
            verify(left >= 0 && (cells[i].width === 0 || left + cells[i].width <= area.width + 1),
                   "cell " + i + " within the row")
            if (data.bands === 1) {
                const caption = findChild(face, "lblColumn" + i)
                compare(caption.mapToItem(face, 0, 0).x, cells[i].mapToItem(face, 0, 0).x, "caption " + i)
            }
        }
        // Nothing overlaps along a band.
        for (let i = 0; i < 7; ++i) {
            for (let j = 0; j < 7; ++j) {
                if (i !== j && at(cells[i]).y === at(cells[j]).y && at(cells[i]).x < at(cells[j]).x)
                    verify(at(cells[i]).x + cells[i].width <= at(cells[j]).x + 1, i + " before " + j)
            }
        }
    }

    // Product detail

    function test_detail_with_its_picture() {
        Fixture.queueJsonFor("/revezezazid/prdtCatalogueDetail",
                             { code: 200, details: [{ prdt_code: "HM-1", prdt_uom: "PCS" }] })
        Fixture.queuePictureFor("/revezezazid/prdtPicture", 400, 300)
        const logic = Fixture.open("ProductCatalogueDetail_View", product("HM-1", "Claw Hammer", 1))
        const face = showFace("ProductCatalogueDetail_View", logic)
        tryCompare(logic, "state", "normal")
        const area = findChild(face, "productPicture")
        compare(A11y.name(area), "Product picture")
        compare(A11y.role(area), "Graphic")
        const picture = findChild(face, "imgPicture")
        tryCompare(picture, "status", PictureView.Ready)
        verify(!findChild(face, "imgPlaceholder").visible)
        verify(area.width > 100 * unit)
        // Fitted into the area, its shape kept.
        compare(Math.round(picture.paintedSize.width), Math.round(area.width))
        compare(Math.round(picture.paintedSize.height), Math.round(area.width * 3 / 4))

        compare(findChild(face, "prdt_name1").text, "Claw Hammer")
        compare(findChild(face, "prdt_uom").text, "PCS")
        const pricing = findChild(face, "BtnNext")
        compare(A11y.name(pricing), "Pricing")
        Fixture.queueJson({ code: 200, pricing: [] })
        verify(A11y.press(pricing))
        compare(Fixture.topName(), "ProductCataloguePricing_View")
        compare(Fixture.topData().prdt_code, "HM-1")
    }

    // A phone (540 x 960 units) with a tall picture: the picture takes at most 40 % of the
    // height, the internal rows are left out, and the pricing says which product it is for.
    function test_detail_keeps_price_in_view() {
        const oldW = width, oldH = height
        width = 540 * unit
        height = 960 * unit
        Fixture.queueJsonFor("/revezezazid/prdtCatalogueDetail",
                             { code: 200, details: [{ prdt_code: "HM-1", prdt_uom: "PCS", prdt_price: 12.5,
                                                      prdt_bal: 40, prdt_no: 43, prdt_picture_exist: 1 }] })
        Fixture.queuePictureFor("/revezezazid/prdtPicture", 600, 1200)
        const logic = Fixture.open("ProductCatalogueDetail_View", product("HM-1", "Claw Hammer", 1))
        const face = showFace("ProductCatalogueDetail_View", logic)
        tryCompare(logic, "state", "normal")
        tryCompare(findChild(face, "imgPicture"), "status", PictureView.Ready)
        const area = findChild(face, "productPicture")
        verify(area.height <= face.height * 0.4 + 0.5, "picture " + area.height + " of " + face.height)
        const names = A11y.names(face)
        for (const hidden of ["Product number", "43", "Picture"])
            compare(names.indexOf(hidden), -1, hidden + " is not shown")
        // The values begin above the fold, above the pricing button.
        const header = findChild(face, "GrpHeader")
        const first = findChild(face, "prdt_code")
        verify(first.mapToItem(header, 0, first.height).y <= header.height, "the values begin in view")
        Fixture.queueJson({ code: 200, pricing: [] })
        verify(A11y.press(findChild(face, "BtnNext")))
        compare(Fixture.topName(), "ProductCataloguePricing_View")
        const pricing = showFace("ProductCataloguePricing_View", Fixture.open("ProductCataloguePricing_View",
                                                                             { prdt_code: "HM-1", prdt_name: "Claw Hammer" }))
        compare(A11y.name(findChild(pricing, "lblProduct")), "Prices for HM-1 · Claw Hammer")
        width = oldW
        height = oldH
    }

    // A small phone, 360 units wide: a product's description wraps whole in its row.
    function test_grid_descriptions_are_never_cut() {
        const oldW = width
        width = 360 * unit
        const face = openFace("ProductCatalogueList_View", {},
                              { code: 200, catalogues: [product("SF-0101", "Perisai Safety Safety Helmet Class E White", 1)] })
        const row = rowOf(findChild(face, "LstProducts"), 0)
        const cell = findChild(row, "cell1")
        verify(!cell.truncated, "whole: " + cell.text)
        verify(cell.lineCount > 1)
        verify(cell.mapToItem(row, 0, cell.y >= 0 ? cell.contentHeight : 0).y <= row.height + 0.5)
        width = oldW
    }

    // Texts of one and twenty megabytes with no blank reach the grid and the detail cut to
    // what lays out at once; the detail keeps the whole up to its cap, in pieces.
    function test_megabyte_texts_are_cut() {
        const huge = unbroken(20 * 1024 * 1024)
        const face = openFace("ProductCatalogueList_View", {},
                              { code: 200, catalogues: [product(unbroken(1000000), huge, 1)] })
        const grid = findChild(face, "LstProducts")
        compare(grid.count, 1)
        waitForRendering(grid)
        verify(longestLaidOut(face) <= TextCut.lineChars, "the grid: " + longestLaidOut(face))
        const cells = A11y.names(rowOf(grid, 0))
        verify(cells.every(name => name.length <= TextCut.wholeChars))

        Fixture.queueJsonFor("/revezezazid/prdtCatalogueDetail",
                             { code: 200, details: [{ prdt_uom: huge, prdt_features: unbroken(1000000) }] })
        const logic = Fixture.open("ProductCatalogueDetail_View",
                                   product(unbroken(1000000), huge, 0))
        const detail = showFace("ProductCatalogueDetail_View", logic)
        tryCompare(logic, "state", "normal")
        waitForRendering(detail)
        verify(longestLaidOut(detail) <= TextCut.wholeChars, "the detail: " + longestLaidOut(detail))
        // The values above, whole up to the cap, push the row below the fold.
        findChild(detail, "GrpList").positionViewAtEnd()
        tryVerify(() => findChild(detail, "prdt_uom") !== null)
        const unitValue = findChild(detail, "prdt_uom")
        verify(unitValue.text.length <= 1000, "laid out in pieces")
        compare(A11y.name(unitValue).length, "Unit ".length + TextCut.wholeChars)
        verify(A11y.name(unitValue).endsWith("\u2026"))
    }

    // Many detail rows: only those in view are made, and scrolling brings the last in.
    function test_many_detail_rows_are_made_as_they_scroll_in() {
        const rows = []
        for (let i = 0; i < 3000; ++i)
            rows.push({ prdt_uom: "U" + i, weight_kg: i })
        Fixture.queueJsonFor("/revezezazid/prdtCatalogueDetail", { code: 200, details: rows })
        const logic = Fixture.open("ProductCatalogueDetail_View", product("HM-1", "Claw Hammer", 0))
        const face = showFace("ProductCatalogueDetail_View", logic)
        tryCompare(logic, "state", "normal")
        const list = findChild(face, "GrpList")
        compare(list.count, 3000)
        verify(findChild(face, "GrpDetail0"), "the first row is in view")
        verify(!findChild(face, "GrpDetail2999"), "the last row is not made before it is seen")
        // The values above the rows still head the body, clear of the rows.
        const lastValue = findChild(face, "prdt_category")
        verify(lastValue.visible)
        const firstRow = findChild(face, "GrpDetail0")
        verify(firstRow.mapToItem(face, 0, 0).y >= lastValue.mapToItem(face, 0, lastValue.height).y,
               "the rows begin below the values")
        verify(lastValue.mapToItem(face, 0, 0).y >= findChild(face, "productPicture").mapToItem(face, 0, 0).y)
        list.positionViewAtEnd()
        tryVerify(() => findChild(face, "GrpDetail2999") !== null)
        const last = findChild(findChild(face, "GrpDetail2999"), "prdt_uom")
        compare(A11y.name(last), "Unit U2999")
    }

    // Beside the picture on a wide screen, the values keep room to be read: the picture
    // takes a share of the readable column, not of the whole screen.
    function test_values_beside_the_picture_data() {
        return [{ tag: "phone landscape", w: 1280, h: 720 }, { tag: "tablet", w: 1536, h: 1152 }]
    }
    function test_values_beside_the_picture(data) {
        Fixture.queueJsonFor("/revezezazid/prdtCatalogueDetail",
                             { code: 200, details: [{ prdt_code: "HM-1", prdt_uom: "PCS" }] })
        Fixture.queuePictureFor("/revezezazid/prdtPicture", 400, 400)
        const logic = Fixture.open("ProductCatalogueDetail_View", product("HM-1", "Claw Hammer", 1))
        const face = showFace("ProductCatalogueDetail_View", logic)
        face.width = data.w * unit
        face.height = data.h * unit
        tryCompare(logic, "state", "normal")
        const area = findChild(face, "productPicture")
        const name = findChild(face, "prdt_name1")
        const body = findChild(face, "GrpHeader")
        const at = name.mapToItem(body, 0, 0)
        verify(at.x > area.mapToItem(body, 0, 0).x + area.width, "the values stand beside the picture")
        verify(name.width >= 200 * unit, "room to read a value: " + name.width / unit)
        verify(at.x + name.width <= body.width + 1, "within the body")
    }

    function test_picture_area_without_a_picture_data() {
        return [{ tag: "none offered", exist: 0 }, { tag: "not a picture", exist: 1 }]
    }
    function test_picture_area_without_a_picture(data) {
        Fixture.queueJsonFor("/revezezazid/prdtCatalogueDetail", { code: 200, details: [] })
        Fixture.queuePictureFor("/revezezazid/prdtPicture", 0, 0)
        const logic = Fixture.open("ProductCatalogueDetail_View", product("HM-1", "Hammer", data.exist))
        const face = showFace("ProductCatalogueDetail_View", logic)
        tryCompare(logic, "state", "normal")
        const picture = findChild(face, "imgPicture")
        if (data.exist) {
            tryCompare(picture, "status", PictureView.Refused)
        } else {
            wait(100)
            compare(picture.status, PictureView.Null)
            compare(findChild(face, "productPicture").width, 100 * unit)
            compare(findChild(face, "productPicture").height, 100 * unit)
        }
        verify(findChild(face, "imgPlaceholder").visible)
        compare(logic.alert_detail, "")
    }

    // Pricing

    function test_pricing_tiles() {
        const face = openFace("ProductCataloguePricing_View", { prdt_code: "HM-1" },
                              { code: 200, pricing: [{ prdt_uom: "BOX", prdt_price: 99.95, prdt_price_A: -3.5,
                                                       prdt_price_B: "12.75", prdt_bal: 12.5 }] })
        const list = findChild(face, "LstPcPrice")
        compare(list.count, 1)
        const card = rowOf(list, 0)
        const names = A11y.names(card)
        for (const text of ["Price", "99.95", "Price A", "-3.50", "Price B", "12.75", "Price F", "0.00",
                            "Balance", "12.5"])
            verify(names.indexOf(text) >= 0, text + " in " + names)
        compare(names.indexOf("Price") + 1, names.indexOf("99.95"))
    }

    function test_pricing_tiles_follow_the_width_data() {
        // Widths in pixels, 1.5 to a layout unit; a tile takes at least 110 units.
        return [{ tag: "narrow", width: 300, perLine: 1 }, { tag: "small phone", width: 450, perLine: 2 },
                { tag: "phone", width: 900, perLine: 4 }, { tag: "tablet", width: 1500, perLine: 8 }]
    }
    function test_pricing_tiles_follow_the_width(data) {
        const face = openFace("ProductCataloguePricing_View", { prdt_code: "HM-1" },
                              { code: 200, pricing: [{ prdt_price: 1 }] })
        face.width = data.width
        const card = rowOf(findChild(face, "LstPcPrice"), 0)
        compare(card.perLine, data.perLine)
        const first = findChild(card, "prdt_price")
        const second = findChild(card, "prdt_price_A")
        const last = findChild(card, "prdt_bal")
        tryCompare(second, "y", data.perLine === 1 ? second.height + Units.px(8) : first.y)
        compare(last.y > first.y, data.perLine < 8)
        // The line is full and stays within the margins.
        tryVerify(() => Math.abs(last.mapToItem(card, last.width, 0).x - (card.width - Units.px(24))) < 1,
                  1000, "last tile's right edge " + last.mapToItem(card, last.width, 0).x)
    }
}
