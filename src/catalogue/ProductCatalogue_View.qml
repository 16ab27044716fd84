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
    // A selector's panel covers the whole screen: the bar and the filters beneath are then
    // out of sight, and out of a screen reader's reach.
    readonly property bool covered: root.logic.openSelector !== null

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        actionBar_show: !root.covered

        FormFlickable {
            id: grpFilters
            objectName: "GrpFilters"
            visible: !root.covered
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: grpSearch.top
            contentHeight: form.implicitHeight + 2 * Units.px(Theme.margin)

            Column {
                id: form
                y: Units.px(Theme.margin)
                x: (grpFilters.width - width) / 2
                width: Math.min(grpFilters.width - 2 * Units.px(Theme.margin), Units.px(1200))
                spacing: Units.px(Theme.margin) * 1.5

                // Two filters to a line where the screen is wide enough, as in landscape.
                Grid {
                    id: grpFields
                    readonly property real cell: (form.width - (columns - 1) * columnSpacing) / columns
                    width: form.width
                    columns: form.width >= Units.px(760) ? 2 : 1
                    columnSpacing: Units.px(Theme.margin) * 1.5
                    rowSpacing: Units.px(Theme.margin)

                    // In the order of the logic's filters.
                    Repeater {
                        model: [{ caption: "Product group", field: "txtProductGroup", clear: "Clear product group" },
                                { caption: "Brand", field: "txtBrand", clear: "Clear brand" },
                                { caption: "Model", field: "txtModel", clear: "Clear model" },
                                { caption: "Category", field: "txtCategory", clear: "Clear category" }]
                        delegate: FilterField {
                            id: filterField
                            required property int index
                            required property var modelData
                            readonly property var filter: root.logic.filters[filterField.index]
                            width: grpFields.cell
                            caption: filterField.modelData.caption
                            fieldName: filterField.modelData.field
                            clearName: filterField.modelData.clear
                            chosenName: filterField.filter.name
                            chosen: filterField.filter.name !== "" || filterField.filter.number !== 0
                            onOpened: root.logic.filterClickHandler(filterField.index)
                            onCleared: root.logic.clearButtonClickHandler(filterField.index)
                        }
                    }
                }
            }
        }

        // Search comes right under the filters, and stays pinned to the bottom, in reach,
        // when they need more room than the screen has.
        Rectangle {
            id: grpSearch
            objectName: "GrpSearch"
            readonly property real formHeight: form.implicitHeight + Units.px(Theme.margin)
            readonly property bool pinned: formHeight + height > parent.height
            anchors.left: parent.left
            anchors.right: parent.right
            y: pinned ? parent.height - height : formHeight
            height: btnSearch.height + 2 * Units.px(Theme.spacing)
            visible: !root.covered
            color: pinned ? Theme.surface : "transparent"

            Rectangle {
                visible: grpSearch.pinned
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: Math.max(1, Units.px(2))
                color: Theme.separator
            }
            BtnDefaultSkin {
                id: btnSearch
                objectName: "BtnSearch"
                anchors.centerIn: parent
                width: form.width
                text: "Search"
                onClicked: root.logic.searchButtonClickHandler()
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
