pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Export
import Revez.Enquiries as Logic

// A debtor's ageing: the debtor and the range, the total outstanding, the seven buckets
// as captioned figures and, beside them, as a bar chart; on a narrow screen the chart
// comes before the figures, so that where the money is owed shows without scrolling.
Item {
    id: root

    required property Logic.DebtorAgeingDetail_View logic

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        // On a wide screen the chart stands beside the figures: the whole width serves.
        contentMaxWidth: 0

        FormFlickable {
            id: body
            objectName: "GrpHeader"
            anchors.fill: parent
            contentHeight: page.height + 2 * Units.px(Theme.margin)

            // Figures and chart side by side once there is room for both: the debtor and
            // the figures on the left, the chart on the right, as tall as the screen
            // shows (a short landscape screen sees it whole).
            readonly property bool wide: page.width >= Units.px(Theme.overlayCardWidth * 1.5)
            readonly property real gap: Units.px(Theme.margin)
            readonly property real leftWidth: wide ? (page.width - gap) * 0.45 : page.width
            readonly property real leftHeight: summary.height + gap + figures.height

            Item {
                id: page
                x: body.gap
                y: body.gap
                width: body.width - 2 * body.gap
                height: body.wide ? Math.max(body.leftHeight, chart.height)
                                  : body.leftHeight + body.gap + chart.height

                Rectangle {
                    id: summary
                    objectName: "GrpSummary"
                    width: body.leftWidth
                    height: summaryColumn.implicitHeight + 2 * Units.px(Theme.margin)
                    radius: Units.px(Theme.radius)
                    color: Theme.surface
                    border.color: Theme.separator
                    border.width: Math.max(1, Units.px(1))

                    Column {
                        id: summaryColumn
                        x: Units.px(Theme.margin)
                        y: Units.px(Theme.margin)
                        width: summary.width - 2 * Units.px(Theme.margin)
                        spacing: Units.px(Theme.spacing / 2)

                        Text {
                            objectName: "lblDebtor"
                            width: parent.width
                            text: root.logic.dbtr_name
                            textFormat: Text.PlainText
                            color: Theme.text
                            font.family: Theme.titleFont
                            font.bold: true
                            // A long name keeps to two lines or so on a small phone.
                            font.pixelSize: Units.px(summary.width < Units.px(Theme.overlayCardWidth * 0.7)
                                                     ? Theme.textBody : Theme.textTitle)
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            objectName: "lblRange"
                            width: parent.width
                            text: root.logic.date_from + " to " + root.logic.date_to
                            textFormat: Text.PlainText
                            color: Theme.mutedText
                            font.family: Theme.bodyFont
                            font.pixelSize: Units.px(Theme.textSmall)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Item {
                            width: 1
                            height: Units.px(Theme.spacing / 2)
                        }
                        Text {
                            objectName: "lblOutstandingCaption"
                            text: "Total outstanding"
                            color: Theme.mutedText
                            font.family: Theme.titleFont
                            font.bold: true
                            font.pixelSize: Units.px(Theme.textSmall)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            objectName: "lblOutstanding"
                            width: parent.width
                            text: root.logic.lblOutstanding
                            textFormat: Text.PlainText
                            color: root.logic.total_outstanding < 0 ? Theme.error : Theme.primaryText
                            font.family: Theme.titleFont
                            font.bold: true
                            font.pixelSize: Units.px(Theme.textTitle * 1.4)
                            elide: Text.ElideRight
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        ExportButton {
                            width: parent.width
                            exporter: root.logic.exporter
                        }
                    }
                }

                Column {
                    id: figures
                    objectName: "GrpBuckets"
                    y: body.wide ? summary.height + body.gap : chart.y + chart.height + body.gap
                    width: body.leftWidth

                    Repeater {
                        model: root.logic.buckets
                        delegate: Item {
                            id: bucket
                            required property int index
                            required property var modelData
                            width: figures.width
                            height: Units.px(Theme.buttonHeight)

                            Text {
                                objectName: bucket.modelData.name
                                anchors.left: parent.left
                                anchors.right: figure.left
                                anchors.rightMargin: Units.px(Theme.spacing)
                                anchors.verticalCenter: parent.verticalCenter
                                text: bucket.modelData.label
                                textFormat: Text.PlainText
                                color: Theme.text
                                font.family: Theme.bodyFont
                                font.pixelSize: Units.px(Theme.textBody)
                                elide: Text.ElideRight
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            Text {
                                id: figure
                                objectName: bucket.modelData.valueName
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: bucket.modelData.value
                                textFormat: Text.PlainText
                                color: bucket.modelData.amount < 0 ? Theme.error : Theme.text
                                font.family: Theme.titleFont
                                font.bold: true
                                font.pixelSize: Units.px(Theme.textBody)
                                horizontalAlignment: Text.AlignRight
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            Rectangle {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                height: Math.max(1, Units.px(1))
                                color: Theme.separator
                            }
                        }
                    }
                }

                AgeingChart {
                    id: chart
                    objectName: "chartAgeing"
                    x: body.wide ? body.leftWidth + body.gap : 0
                    y: body.wide ? 0 : summary.height + body.gap
                    width: body.wide ? page.width - body.leftWidth - body.gap : page.width
                    height: body.wide ? Math.min(body.leftHeight, Math.max(body.height - 2 * body.gap, implicitHeight / 2))
                                      : Math.min(implicitHeight, width * 0.75)
                    buckets: root.logic.buckets
                }
            }
        }
    }
}
