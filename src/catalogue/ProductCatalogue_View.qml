pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Catalogue as Logic

// The catalogue's filters: four fields that open their selectors, each with its clear
// button, and Search. A selector's panel covers the whole screen while it is open, and
// then only its controls are within reach.
Item {
    id: root

    required property Logic.ProductCatalogue_View logic

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        covered: root.logic.openSelector !== null

        Flickable {
            id: grpFilters
            objectName: "GrpFilters"
            anchors.fill: parent
            contentWidth: width
            contentHeight: form.implicitHeight + 2 * Units.px(Theme.margin)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator { }

            Column {
                id: form
                y: Units.px(Theme.margin)
                x: (grpFilters.width - width) / 2
                width: Math.min(grpFilters.width - 2 * Units.px(Theme.margin), Units.px(820))
                spacing: Units.px(Theme.margin)

                FilterField {
                    width: form.width
                    caption: "Product group"
                    fieldName: "txtProductGroup"
                    chosenName: root.logic.productGroupName
                    chosen: root.logic.productGroupName !== "" || root.logic.product_group_no !== 0
                    clearName: "Clear product group"
                    onOpened: root.logic.filterClickHandler(Logic.ProductCatalogue_View.ProductGroup)
                    onCleared: root.logic.clearButtonClickHandler(Logic.ProductCatalogue_View.ProductGroup)
                }
                FilterField {
                    width: form.width
                    caption: "Brand"
                    fieldName: "txtBrand"
                    chosenName: root.logic.brandName
                    chosen: root.logic.brandName !== "" || root.logic.brand_no !== 0
                    clearName: "Clear brand"
                    onOpened: root.logic.filterClickHandler(Logic.ProductCatalogue_View.Brand)
                    onCleared: root.logic.clearButtonClickHandler(Logic.ProductCatalogue_View.Brand)
                }
                FilterField {
                    width: form.width
                    caption: "Model"
                    fieldName: "txtModel"
                    chosenName: root.logic.modelName
                    chosen: root.logic.modelName !== "" || root.logic.model_no !== 0
                    clearName: "Clear model"
                    onOpened: root.logic.filterClickHandler(Logic.ProductCatalogue_View.Model)
                    onCleared: root.logic.clearButtonClickHandler(Logic.ProductCatalogue_View.Model)
                }
                FilterField {
                    width: form.width
                    caption: "Category"
                    fieldName: "txtCategory"
                    chosenName: root.logic.categoryName
                    chosen: root.logic.categoryName !== "" || root.logic.category_no !== 0
                    clearName: "Clear category"
                    onOpened: root.logic.filterClickHandler(Logic.ProductCatalogue_View.Category)
                    onCleared: root.logic.clearButtonClickHandler(Logic.ProductCatalogue_View.Category)
                }
                Item {
                    width: 1
                    height: Units.px(Theme.spacing)
                }
                BtnDefaultSkin {
                    objectName: "BtnSearch"
                    width: form.width
                    text: "Search"
                    onClicked: root.logic.searchButtonClickHandler()
                }
            }
        }

        // One panel per filter, over the whole screen.
        overlays: Repeater {
            model: 4
            delegate: SelectorPanel {
                id: panel
                required property int index
                objectName: "selectorOverlay" + panel.index
                logic: root.logic
                filter: panel.index
            }
        }
    }
}
