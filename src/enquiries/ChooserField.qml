pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Revez.Core

// A form field whose value is chosen in a selector, not typed: its caption above, the
// chosen text (or a hint) in a field's box, and a mark that it opens a chooser. A tap, or
// a screen reader's press, opens the selector; the field shows what the logic holds.
T.AbstractButton {
    id: control

    property string caption
    property string value
    property string hint
    // The mark at the right: "calendar" or "search".
    property string mark: "search"

    implicitWidth: Units.px(480)
    implicitHeight: lblCaption.implicitHeight + Units.px(Theme.spacing / 2) + Units.px(Theme.buttonHeight)
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.ComboBox
    Accessible.name: caption
    Accessible.description: value === "" ? hint : value
    Accessible.onPressAction: if (control.enabled) control.clicked()
    Keys.onSpacePressed: control.clicked()
    Keys.onReturnPressed: control.clicked()

    Text {
        id: lblCaption
        objectName: "lblCaption"
        width: control.width
        text: control.caption
        color: Theme.mutedText
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textSmall)
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    Rectangle {
        id: box
        anchors.top: lblCaption.bottom
        anchors.topMargin: Units.px(Theme.spacing / 2)
        width: control.width
        height: Units.px(Theme.buttonHeight)
        radius: Units.px(Theme.radius)
        color: control.down ? Theme.secondaryFill : Theme.surface
        border.color: control.activeFocus ? Theme.primaryText : Theme.separator
        border.width: Math.max(1, Units.px(2))

        Text {
            objectName: "lblValue"
            anchors.left: parent.left
            anchors.leftMargin: Units.px(Theme.spacing)
            anchors.right: markImage.left
            anchors.rightMargin: Units.px(Theme.spacing)
            anchors.verticalCenter: parent.verticalCenter
            text: control.value === "" ? control.hint : control.value
            textFormat: Text.PlainText
            color: control.value === "" ? Theme.mutedText : Theme.text
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textBody)
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Image {
            id: markImage
            anchors.right: parent.right
            anchors.rightMargin: Units.px(Theme.spacing)
            anchors.verticalCenter: parent.verticalCenter
            width: Units.px(Theme.barButton * 0.7)
            height: width
            source: control.mark === "calendar" ? "images/IconCalendar.png" : "images/IconSearch.png"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            smooth: true
            Accessible.ignored: true
        }
    }
    background: Item { }
}
