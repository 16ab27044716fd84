pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Catalogue as Logic

// The products that match the filters, as a grid of seven columns under a header that
// stays in place (a sibling of the list, not its header: a list's header is not made in
// a bound face in Qt 6.4). A screen wide enough shows the columns side by side; a narrow
// one puts group, brand, model and category on a second band under code, description and
// price. Rows are made for the visible part only and reused as the grid scrolls.
Item {
    id: root

    required property Logic.ProductCatalogueList_View logic

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic

        Rectangle {
            id: head
            objectName: "GrpColumns"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: Units.px(grid.bands.length > 1 ? 84 : 56)
            color: Theme.secondaryFill

            Repeater {
                model: grid.columns.length
                delegate: Text {
                    id: caption
                    required property int index
                    readonly property var place: grid.layout[caption.index]
                    objectName: "lblColumn" + caption.index
                    x: Units.px(Theme.margin) + caption.place.x
                    y: caption.place.y * head.height
                    width: caption.place.width
                    height: head.height * caption.place.height
                    text: grid.columns[caption.index].caption
                    color: Theme.primary
                    font.family: Theme.titleFont
                    font.bold: true
                    font.pixelSize: Units.px(Theme.textSmall)
                    horizontalAlignment: caption.place.numeric ? Text.AlignRight : Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    rightPadding: caption.place.numeric ? 0 : Units.px(Theme.spacing / 2)
                    elide: Text.ElideRight
                    Accessible.role: Accessible.ColumnHeader
                    Accessible.name: text
                }
            }
        }

        ListView {
            id: grid
            objectName: "LstProducts"

            // The columns of the logic, placed for this width.
            readonly property var columns: root.logic.columns
            readonly property real inner: width - 2 * Units.px(Theme.margin)
            readonly property bool wide: inner >= grid._units([0, 1, 2, 3, 4, 5, 6])
            // Narrow: code, description and price above; the rest below.
            readonly property var bands: wide ? [[0, 1, 2, 3, 4, 5, 6]] : [[0, 1, 6], [2, 3, 4, 5]]
            readonly property var layout: grid._place(bands, inner)

            function _units(indices) {
                let sum = 0
                for (const i of indices)
                    sum += Units.px(columns[i].units)
                return sum
            }
            // Each band fills the width: a wide band gives what is over to the stretching
            // columns, a narrow one shares the width by the columns' least widths.
            function _place(bandList, room) {
                const out = []
                for (let b = 0; b < bandList.length; ++b) {
                    const band = bandList[b]
                    const least = _units(band)
                    let stretch = 0
                    for (const i of band)
                        stretch += columns[i].stretch
                    let x = 0
                    for (const i of band) {
                        const w = bandList.length === 1 && stretch > 0
                                ? Units.px(columns[i].units) + (room - least) * columns[i].stretch / stretch
                                : room * Units.px(columns[i].units) / least
                        out[i] = { x: x, y: b / bandList.length, width: w,
                                   height: 1 / bandList.length, numeric: columns[i].numeric }
                        x += w
                    }
                }
                return out
            }

            anchors.top: head.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            highlightFollowsCurrentItem: false
            currentIndex: -1
            reuseItems: true
            enabled: root.logic.listEnabled
            model: root.logic.rows
            ScrollIndicator.vertical: ScrollIndicator { }
            Accessible.role: Accessible.Table
            Accessible.name: root.logic.title

            delegate: ProductGridRow {
                id: productRow
                layout: grid.layout
                onClicked: root.logic.listClickHandler(productRow.index)
            }
        }
    }
}
