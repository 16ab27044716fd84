pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core as Core

// The line under the action bar while the rows shown are kept ones (with their age, or
// why they are not fresh) or the device is offline. After a fault it offers "Try again",
// beside the text where both fit, else under it. Its texts are the logic's.
Rectangle {
    id: line

    required property Core.StateHolder logic

    visible: line.logic.cache_line !== ""
    height: visible ? flow.implicitHeight + 2 * Units.px(Theme.spacing / 2) : 0
    color: line.logic.cache_retry || line.logic.offline ? Theme.secondaryFill : Theme.background

    Flow {
        id: flow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Units.px(Theme.margin)
        anchors.rightMargin: Units.px(Theme.margin)
        spacing: Units.px(Theme.spacing)
        layoutDirection: Qt.LeftToRight

        Text {
            id: lineText
            objectName: "lblKept"
            width: Math.min(implicitWidth, flow.width)
            height: retry.visible && implicitWidth + flow.spacing + retry.width <= flow.width
                    ? Math.max(implicitHeight, retry.height) : implicitHeight
            verticalAlignment: Text.AlignVCenter
            text: line.logic.cache_line
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textSmall)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        BtnDefaultSkin {
            id: retry
            objectName: "BtnKeptRetry"
            visible: line.logic.cache_retry
            text: "Try again"
            onClicked: line.logic.cacheRetryHandler()
        }
    }
}
