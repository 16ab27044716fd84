pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// A debtor's ageing as bars: one per bucket, newest at the left, each labelled with its
// month text under the chart. Owed amounts rise above the axis, credits fall below it,
// all to one scale, so the largest share shows at a glance. With nothing owed the axis
// lies at the bottom and no bar shows.
Item {
    id: chart

    // { month, value, amount } per bucket, as the logic lists them.
    property var buckets: []

    readonly property real highest: Math.max(0, ...buckets.map(b => b.amount))
    readonly property real lowest: Math.min(0, ...buckets.map(b => b.amount))
    readonly property real span: highest - lowest
    readonly property real columnWidth: buckets.length > 0 ? width / buckets.length : 0
    // The bucket owed most, for a screen reader's summary.
    readonly property var largest: buckets.reduce((best, b) => best === null || b.amount > best.amount ? b : best, null)

    implicitHeight: Units.px(Theme.overlayCardWidth * 0.6)

    Accessible.role: Accessible.Chart
    Accessible.name: "Ageing chart"
    Accessible.description: largest !== null && largest.amount > 0
                            ? "Most owed: " + largest.month + ", " + largest.value : "Nothing owed"

    Item {
        id: plot
        objectName: "plot"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: labels.top
        anchors.topMargin: Units.px(Theme.spacing)
        anchors.bottomMargin: Units.px(Theme.spacing / 2)

        readonly property real axisY: chart.span > 0 ? height * chart.highest / chart.span : height

        Repeater {
            model: chart.buckets
            delegate: Rectangle {
                id: bar
                required property int index
                required property var modelData
                objectName: "bar" + index
                readonly property real share: chart.span > 0 ? Math.abs(bar.modelData.amount) / chart.span : 0
                x: bar.index * chart.columnWidth + chart.columnWidth * 0.18
                width: chart.columnWidth * 0.64
                height: plot.height * share
                y: bar.modelData.amount >= 0 ? plot.axisY - height : plot.axisY
                radius: Math.min(Units.px(Theme.radius / 2), width / 4)
                color: bar.modelData.amount >= 0 ? Theme.primaryText : Theme.error
                Accessible.ignored: true
                Behavior on height {
                    NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
                }
            }
        }
        Rectangle {
            objectName: "axis"
            x: 0
            y: Math.min(plot.axisY, plot.height - height)
            width: plot.width
            height: Math.max(1, Units.px(2))
            color: Theme.mutedText
        }
    }

    Row {
        id: labels
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Repeater {
            model: chart.buckets
            delegate: Text {
                required property int index
                required property var modelData
                objectName: "barLabel" + index
                width: chart.columnWidth
                text: modelData.month
                textFormat: Text.PlainText
                color: Theme.mutedText
                font.family: Theme.bodyFont
                // Smaller in a narrow column, so that neighbouring years never touch.
                font.pixelSize: Math.min(Units.px(Theme.textSmall * 0.9), chart.columnWidth / 3.4)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
    }
}
