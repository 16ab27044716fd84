pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// One pricing row: its unit over eight tiles (Price, Price A to F, Balance), as many side
// by side as the width takes, in lines of 8, 4, 2 or 1 so that every line is full.
Item {
    id: card

    required property int index
    required property string uom
    required property var values

    readonly property real inner: width - 2 * Units.px(Theme.margin)
    readonly property real leastTile: Units.px(110)
    readonly property int perLine: inner >= 8 * leastTile ? 8 : inner >= 4 * leastTile ? 4
                                   : inner >= 2 * leastTile ? 2 : 1
    readonly property real tileHeight: Units.px(Units.rowUnits(ModelLocator.shareData.size_mode))

    objectName: "pricingRow" + index
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: Units.px(480)
    height: body.implicitHeight + 2 * Units.px(Theme.spacing)

    Accessible.role: Accessible.Grouping
    Accessible.name: card.uom

    Column {
        id: body
        x: Units.px(Theme.margin)
        y: Units.px(Theme.spacing)
        width: card.inner
        spacing: Units.px(Theme.spacing / 2)

        Text {
            objectName: "lblUom"
            width: parent.width
            visible: text !== ""
            text: card.uom
            textFormat: Text.PlainText
            color: Theme.primaryText
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textBody)
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Grid {
            objectName: "GrpTiles"
            columns: card.perLine
            spacing: Units.px(Theme.spacing / 2)

            Repeater {
                model: card.values
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    required property int index
                    objectName: modelData.name
                    width: (card.inner - (card.perLine - 1) * Units.px(Theme.spacing / 2)) / card.perLine
                    height: card.tileHeight
                    radius: Units.px(Theme.radius)
                    color: tile.index === 7 ? Theme.secondaryFill : Theme.surface
                    border.color: Theme.separator
                    border.width: Math.max(1, Units.px(2))

                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        x: Units.px(Theme.spacing)
                        width: parent.width - 2 * Units.px(Theme.spacing)
                        spacing: Units.px(4)

                        Text {
                            objectName: "caption"
                            width: parent.width
                            text: tile.modelData.caption
                            color: Theme.mutedText
                            font.family: Theme.titleFont
                            font.bold: true
                            font.pixelSize: Units.px(Theme.textSmall)
                            // A narrow tile shrinks its caption before it cuts it.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Units.px(14)
                            elide: Text.ElideRight
                            // A screen reader reads the caption, then its value.
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            objectName: "value"
                            width: parent.width
                            text: tile.modelData.value
                            textFormat: Text.PlainText
                            color: Theme.text
                            font.family: Theme.titleFont
                            font.bold: true
                            font.pixelSize: Units.px(Theme.textBody)
                            horizontalAlignment: Text.AlignRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Units.px(14)
                            elide: Text.ElideRight
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(1, Units.px(2))
        color: Theme.separator
    }
}
