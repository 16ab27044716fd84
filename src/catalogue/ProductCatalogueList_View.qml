pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.ScanHost
import Revez.Export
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
        // The grid's seven columns take the whole width.
        contentMaxWidth: 0
        panelActions: RefreshButton { logic: root.logic }

        // How many products came, and their export.
        Item {
            id: tools
            objectName: "GrpTools"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Units.px(Theme.margin)
            anchors.rightMargin: Units.px(Theme.margin)
            visible: root.logic.rows.count > 0
            height: visible ? exportButton.implicitHeight + Units.px(Theme.spacing) : 0

            Text {
                objectName: "lblCount"
                anchors.left: parent.left
                anchors.right: exportButton.left
                anchors.rightMargin: Units.px(Theme.spacing)
                anchors.verticalCenter: exportButton.verticalCenter
                text: root.logic.rows.count === 1
                      ? "1 product"
                      : Number(root.logic.rows.count).toLocaleString(Qt.locale(), "f", 0) + " products"
                color: Theme.mutedText
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textSmall)
                elide: Text.ElideRight
            }
            ExportButton {
                id: exportButton
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: Units.px(Theme.spacing / 2)
                width: Math.min(implicitWidth, parent.width / 2)
                exporter: root.logic.exporter
            }
        }

        // Narrows the products that came back; a code read by the camera goes into it.
        SearchBar {
            id: findBar
            anchors.top: tools.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            finder: root.logic.finder
            scanShown: true
            onScanRequested: root.logic.scannerButtonClickHandler()
        }

        Rectangle {
            id: head
            objectName: "GrpColumns"
            anchors.top: findBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: Units.px(grid.bands.length > 1 ? 84 : 56)
            color: Theme.secondaryFill

            GridLine {
                anchors.fill: parent
                anchors.leftMargin: Units.px(Theme.margin)
                anchors.rightMargin: Units.px(Theme.margin)
                header: true
                texts: grid.captions
                layout: grid.layout
            }
        }

        ListView {
            id: grid
            objectName: "LstProducts"

            // The columns of the logic, placed for this width.
            readonly property var columns: root.logic.columns
            readonly property var captions: columns.map(c => c.caption)
            readonly property real inner: width - 2 * Units.px(Theme.margin)
            readonly property bool wide: inner >= grid._units([0, 1, 2, 3, 4, 5, 6])
            // Narrow: description and price above; below them the code, then group, brand,
            // model and category one after the other.
            readonly property var bands: wide ? [[0, 1, 2, 3, 4, 5, 6]] : [[1, 6], [0, 2, 3, 4, 5]]
            readonly property var runs: wide ? [] : [2, 3, 4, 5]
            readonly property var layout: grid._place(bands, inner)

            function _units(indices) {
                let sum = 0
                for (const i of indices)
                    sum += Units.px(columns[i].units)
                return sum
            }
            // Each band fills the width: its columns get their least widths and what is over
            // goes to the stretching ones (or, when they do not fit, each its share); the
            // cells of a run take what is left of their band after the columns.
            function _place(bandList, room) {
                const out = []
                for (let b = 0; b < bandList.length; ++b) {
                    const cols = bandList[b].filter(i => runs.indexOf(i) < 0)
                    const inRun = bandList[b].filter(i => runs.indexOf(i) >= 0)
                    // A lower band's smaller text needs less room.
                    const scale = b > 0 ? Theme.textSmall / Theme.textBody : 1
                    const least = _units(cols) * scale
                    let stretch = 0
                    for (const i of cols)
                        stretch += columns[i].stretch
                    const share = inRun.length > 0 ? Math.min(1, room / least) : 1
                    let x = 0
                    for (const i of cols) {
                        const own = Units.px(columns[i].units) * scale
                        const w = inRun.length > 0 ? own * share
                                : least <= room && stretch > 0 ? own + (room - least) * columns[i].stretch / stretch
                                : room * own / least
                        // A lone band's stretching column may take two lines.
                        out[i] = { x: x, y: b / bandList.length, width: w,
                                   height: 1 / bandList.length, numeric: columns[i].numeric, run: false,
                                   dot: false, lines: bandList.length === 1 && columns[i].stretch > 0 ? 2 : 1 }
                        x += w
                    }
                    for (const i of inRun)
                        out[i] = { x: x, y: b / bandList.length, width: Math.max(0, room - x),
                                   height: 1 / bandList.length, numeric: false, run: true,
                                   dot: i !== inRun[0], lines: 1 }
                }
                return out
            }

            anchors.top: head.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            // Dragged past its top, the rows stay put and the list is fetched again.
            boundsBehavior: Flickable.DragOverBounds
            boundsMovement: Flickable.StopAtBounds
            highlightFollowsCurrentItem: false
            currentIndex: -1
            reuseItems: true
            // Rows beyond the view are made as they scroll in (and then reused), not all
            // before the first frame.
            cacheBuffer: 0
            enabled: root.logic.listEnabled
            model: root.logic.finder
            ScrollIndicator.vertical: ScrollIndicator { }
            Accessible.role: Accessible.Table
            Accessible.name: root.logic.title

            delegate: ProductGridRow {
                id: productRow
                layout: grid.layout
                onClicked: root.logic.listClickHandler(productRow.index)
            }
        }

        PullRefresh {
            list: grid
            logic: root.logic
        }

        NoMatch {
            anchors.centerIn: grid
            width: grid.width - 4 * Units.px(Theme.margin)
            finder: root.logic.finder
        }
    }

    // The last child, so that the scanner covers everything while it is open.
    ScanLauncher {
        id: scanLauncher
        objectName: "scanLauncher"
        anchors.fill: parent
        onDone: (code) => root.logic.scanDoneHandler(code)
        onCancel: root.logic.scanCancelHandler()
    }
    Connections {
        target: root.logic
        function onScannerOpenChanged() {
            if (root.logic.scannerOpen)
                scanLauncher.open()
            else
                scanLauncher.close()
        }
    }
}
