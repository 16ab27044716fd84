pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Picture
import Revez.Catalogue as Logic

// A product: its picture, its seven values, every field of the server's detail, and
// Pricing at the bottom. The picture is decoded off the interface thread at the size it
// is drawn, so it stays sharp at any density; until it comes (or when it never does) the
// area shows the placeholder drawing, and a product without a picture keeps a small one.
Item {
    id: root

    required property Logic.ProductCatalogueDetail_View logic

    DetailFace {
        id: face
        anchors.fill: parent
        logic: root.logic

        // On a wide screen the picture stands beside the values, as high as the body.
        aboveBeside: face.width > face.height && face.width >= Units.px(700)

        above: Item {
            // Not the column's width: that follows this item once beside.
            width: face.aboveBeside ? productPicture.width : face.header.width
            height: productPicture.height

            Item {
                id: productPicture
                objectName: "productPicture"
                readonly property real side: !root.logic.hasPicture ? Units.px(100)
                        // Beside the values, a share of the body's own width (a tablet's
                        // readable column, not the whole screen), so the values keep room.
                        : face.aboveBeside ? Math.min(face.header.width * 0.45, face.header.height, Units.px(640))
                        // Never more than 40 % of the screen's height, so that price and
                        // balance stay above the fold.
                        : Math.min(parent.width, Units.px(560), face.height * 0.4)
                readonly property bool shown: picture.status === PictureView.Ready
                anchors.horizontalCenter: parent.horizontalCenter
                width: side
                height: side

                Accessible.role: Accessible.Graphic
                Accessible.name: "Product picture"

                Image {
                    objectName: "imgPlaceholder"
                    anchors.fill: parent
                    visible: !productPicture.shown
                    source: Theme.images + "product_placeholder.png"
                    sourceSize.width: width
                    sourceSize.height: height
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    Accessible.ignored: true
                }
                PictureView {
                    id: picture
                    objectName: "imgPicture"
                    anchors.fill: parent
                    bytes: root.logic.picture
                    Accessible.ignored: true
                }
            }
        }

        // One group of captioned rows for each detail row in view, made as it scrolls in.
        listModel: root.logic.details

        actions: BtnDefaultSkin {
            objectName: "BtnNext"
            width: parent ? parent.width : 0
            text: "Pricing"
            onClicked: root.logic.pricingButtonClickHandler()
        }
    }
}
