pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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

        ListView {
            objectName: "LstPcPrice"
            anchors.fill: parent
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
