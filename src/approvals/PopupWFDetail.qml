import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// The lines of a workflow document over the whole screen: description, quantity and
// amount per line. The rows are built once, from the lines held when the popup is made.
Logic.PopupWFDetailBase {
    id: popup

    readonly property alias grpDataDetail: grpDataDetail

    signal close()

    anchors.fill: parent
    opacity: 0.9

    Accessible.role: Accessible.Dialog
    Accessible.name: "Lines"

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }
    // Nothing beneath the popup may be used while it shows.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }

    Flickable {
        id: area
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: btnClose.top
        anchors.margins: Units.px(Theme.margin)
        contentWidth: width
        contentHeight: grpDataDetail.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: grpDataDetail
            objectName: "GrpDataDetail"
            width: area.width
            spacing: Units.px(Theme.spacing)

            Repeater {
                model: popup.rows

                delegate: Row {
                    id: line

                    required property int index
                    required property var modelData
                    readonly property real cells: width - 2 * spacing

                    objectName: "lineRow" + index
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    width: grpDataDetail.width * 0.95
                    spacing: Units.px(5)

                    Text {
                        objectName: "lblDescription"
                        width: line.cells * 0.60
                        text: line.modelData.description
                        horizontalAlignment: Text.AlignLeft
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "lblQuantity"
                        width: line.cells * 0.15
                        text: line.modelData.quantity
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        // Figures shrink to their cell rather than lose digits.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Units.px(12)
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "lblAmount"
                        width: line.cells * 0.25
                        text: line.modelData.amount
                        horizontalAlignment: Text.AlignRight
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Units.px(12)
                        maximumLineCount: 1
                        elide: Text.ElideLeft
                    }
                }
            }
        }
    }

    BtnDefaultSkin {
        id: btnClose
        objectName: "BtnClose"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Units.px(Theme.margin)
        width: Math.max(implicitWidth, Units.px(220))
        text: "Close"
        onClicked: popup.close()
    }
}
