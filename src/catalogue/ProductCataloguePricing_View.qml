pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Export
import Revez.Catalogue as Logic

// A product's price levels and balance, a card of tiles per pricing row; for reading only.
Item {
    id: root

    required property Logic.ProductCataloguePricing_View logic

    ScreenFrame {
        anchors.fill: parent
        logic: root.logic
        // The tiles are laid out by the whole width.
        contentMaxWidth: 0
        panelActions: RefreshButton { logic: root.logic }

        // The price list's export, above the tiles.
        ExportButton {
            id: exportButton
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: visible ? Units.px(Theme.spacing / 2) : 0
            anchors.rightMargin: Units.px(Theme.margin)
            width: Math.min(implicitWidth, parent.width - 2 * Units.px(Theme.margin))
            height: visible ? implicitHeight : 0
            visible: root.logic.rows.count > 0
            exporter: root.logic.exporter
        }

        ListView {
            id: prices
            objectName: "LstPcPrice"
            anchors.top: exportButton.bottom
            anchors.topMargin: exportButton.visible ? Units.px(Theme.spacing / 2) : 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            // Dragged past its top, the tiles stay put and the prices are fetched again.
            boundsBehavior: Flickable.DragOverBounds
            boundsMovement: Flickable.StopAtBounds
            reuseItems: true
            model: root.logic.rows
            ScrollIndicator.vertical: ScrollIndicator { }
            Accessible.role: Accessible.List
            Accessible.name: root.logic.title
            delegate: ProductCataloguePricingRenderer { }
        }
        PullRefresh {
            list: prices
            logic: root.logic
        }
    }
}
