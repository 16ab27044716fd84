pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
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

        // Which product the prices are for.
        Text {
            id: lblProduct
            objectName: "lblProduct"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Units.px(Theme.margin)
            visible: root.logic.product !== ""
            height: visible ? implicitHeight : 0
            text: root.logic.product
            textFormat: Text.PlainText
            color: Theme.primary
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textBody)
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: "Prices for " + root.logic.product
        }
        ListView {
            objectName: "LstPcPrice"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.top: lblProduct.visible ? lblProduct.bottom : parent.top
            anchors.topMargin: lblProduct.visible ? Units.px(Theme.spacing) : 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            model: root.logic.rows
            ScrollIndicator.vertical: ScrollIndicator { }
            Accessible.role: Accessible.List
            Accessible.name: root.logic.title
            delegate: ProductCataloguePricingRenderer { }
        }
    }
}
