pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.ScanHost
import Revez.Export
import Revez.Enquiries as Logic

// The stock balance enquiry: the search by product code or name above, and the balances
// the server returned in a grid below.
Item {
    id: root

    required property Logic.StockBalanceEnquiry_View logic

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        // The grid takes the whole width: its columns are the reply's own, as many as it has.
        contentMaxWidth: 0

        Rectangle {
            id: searchBar
            objectName: "GrpSearch"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: searchRow.height + 2 * Units.px(Theme.spacing)
            color: Theme.surface

            // Side by side; on a narrow phone the button goes under the field, so the
            // field keeps room for what is typed.
            Grid {
                id: searchRow
                readonly property bool narrow: width < Units.px(Theme.overlayCardWidth * 0.7)
                x: Units.px(Theme.margin)
                y: Units.px(Theme.spacing)
                width: parent.width - 2 * Units.px(Theme.margin)
                columns: narrow ? 1 : 2
                spacing: Units.px(Theme.spacing)

                FormTextField {
                    id: txtSearch
                    objectName: "prdt_code"
                    width: searchRow.narrow ? searchRow.width
                                            : searchRow.width - searchButtons.width - searchRow.spacing
                    placeholderText: "Product code or name"
                    inputMethodHints: Qt.ImhNoPredictiveText
                    text: root.logic.prdt_code
                    onTextChanged: if (root.logic.prdt_code !== text) root.logic.prdt_code = text
                    onAccepted: root.logic.searchButtonClickHandler()
                }
                Row {
                    id: searchButtons
                    width: searchRow.narrow ? searchRow.width
                                            : btnScanner.implicitWidth + spacing + btnSearch.implicitWidth
                    spacing: Units.px(Theme.spacing)

                    // A code read by the camera is searched at once.
                    BtnDefaultSkin {
                        id: btnScanner
                        objectName: "btnScanner"
                        width: searchRow.narrow ? (searchButtons.width - searchButtons.spacing) * 0.4 : implicitWidth
                        text: "Scan"
                        fillColor: Theme.secondaryFill
                        labelColor: Theme.primary
                        accessibleDescription: "Reads a product code with the camera and searches it"
                        onClicked: root.logic.scannerButtonClickHandler("search")
                    }
                    BtnDefaultSkin {
                        id: btnSearch
                        objectName: "BtnSearch"
                        width: searchRow.narrow ? (searchButtons.width - searchButtons.spacing) * 0.6 : implicitWidth
                        text: "Search"
                        onClicked: root.logic.searchButtonClickHandler()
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

        // Narrows the rows that came back, on the device.
        SearchBar {
            id: filterBar
            anchors.top: searchBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            // By the count, not the bar's visibility, which a covered page loses.
            height: root.logic.product_list.count > 0 ? implicitHeight : 0
            visible: root.logic.product_list.count > 0
            finder: root.logic.product_list.finder
            scanShown: true
            compact: true
            onScanRequested: root.logic.scannerButtonClickHandler("filter")
        }

        // The count of rows shown and, beside it, their export.
        Item {
            id: resultBar
            objectName: "GrpResults"
            anchors.top: filterBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: Units.px(Theme.spacing / 2)
            anchors.leftMargin: Units.px(Theme.margin)
            anchors.rightMargin: Units.px(Theme.margin)
            visible: root.logic.product_list.count > 0
            height: visible ? Math.max(lblCount.implicitHeight, exportButton.implicitHeight) : 0

            Text {
                id: lblCount
                objectName: "lblCount"
                anchors.left: parent.left
                anchors.right: exportButton.left
                anchors.rightMargin: Units.px(Theme.spacing)
                anchors.verticalCenter: parent.verticalCenter
                text: root.logic.product_list.count === 1
                      ? "1 product"
                      : Number(root.logic.product_list.count).toLocaleString(Qt.locale(), "f", 0) + " products"
                color: Theme.mutedText
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textSmall)
                elide: Text.ElideRight
            }
            ExportButton {
                id: exportButton
                anchors.right: parent.right
                anchors.top: parent.top
                width: Math.min(implicitWidth, parent.width / 2)
                exporter: root.logic.exporter
            }
        }

        StockGrid {
            id: grid
            // By the count, not the line's visibility, which a covered page loses.
            anchors.top: root.logic.product_list.count > 0 ? resultBar.bottom : filterBar.bottom
            anchors.topMargin: root.logic.product_list.count > 0 ? Units.px(Theme.spacing / 2) : 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            table: root.logic.product_list
            tableName: "GrdProducts"
            accessibleName: "Stock balances"
        }

        Text {
            objectName: "lblHint"
            anchors.centerIn: grid
            width: grid.width - 4 * Units.px(Theme.margin)
            visible: root.logic.product_list.count === 0
            text: root.logic.searched ? "No product matches this search."
                                      : "Search by product code or part of its name."
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textBody)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        NoMatch {
            anchors.centerIn: grid
            width: grid.width - 4 * Units.px(Theme.margin)
            finder: root.logic.product_list.finder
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
