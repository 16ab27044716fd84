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

        // Which product the prices are for, and the price list's export, above the tiles.
        Item {
            id: head
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: Units.px(Theme.spacing / 2)
            anchors.leftMargin: Units.px(Theme.margin)
            anchors.rightMargin: Units.px(Theme.margin)
            height: Math.max(lblProduct.visible ? lblProduct.implicitHeight : 0,
                             exportButton.visible ? exportButton.implicitHeight : 0)

            Text {
                id: lblProduct
                objectName: "lblProduct"
                anchors.left: parent.left
                anchors.right: exportButton.visible ? exportButton.left : parent.right
                anchors.rightMargin: exportButton.visible ? Units.px(Theme.spacing) : 0
                anchors.verticalCenter: parent.verticalCenter
                visible: root.logic.product !== ""
                text: root.logic.product
                textFormat: Text.PlainText
                color: Theme.primaryText
                font.family: Theme.titleFont
                font.bold: true
                font.pixelSize: Units.px(Theme.textBody)
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: "Prices for " + root.logic.product
            }
            ExportButton {
                id: exportButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width / 2)
                height: visible ? implicitHeight : 0
                visible: root.logic.rows.count > 0
                exporter: root.logic.exporter
            }
        }

        ListView {
            id: prices
            objectName: "LstPcPrice"
            anchors.top: head.bottom
            anchors.topMargin: head.height > 0 ? Units.px(Theme.spacing / 2) : 0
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
