pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Revez.Core
import Revez.Ui

// The setting panel's choice of look: as the system says, light, or dark; kept on the
// device and taken at once. Each choice reads as a radio button to a screen reader.
Column {
    id: root

    spacing: Units.px(Theme.spacing / 2)

    Text {
        objectName: "lblAppearance"
        width: root.width
        text: "Appearance"
        color: Theme.mutedText
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textSmall)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Row {
        id: choices
        width: root.width
        spacing: Units.px(Theme.spacing / 2)

        Repeater {
            model: [{ value: "system", label: "System" }, { value: "light", label: "Light" },
                    { value: "dark", label: "Dark" }]
            delegate: T.RadioButton {
                id: choice
                required property var modelData
                readonly property color fill: checked ? Theme.primary : Theme.secondaryFill
                objectName: "BtnAppearance_" + modelData.value
                width: (choices.width - 2 * choices.spacing) / 3
                implicitHeight: Units.px(Theme.touchTarget)
                text: modelData.label
                checked: Appearance.choice === modelData.value
                onClicked: {
                    Appearance.choice = modelData.value
                    checked = Qt.binding(() => Appearance.choice === choice.modelData.value)
                }
                Accessible.name: text
                // The accessibility press action does nothing in 6.4 unless routed by hand.
                Accessible.onPressAction: choice.clicked()

                background: Rectangle {
                    radius: Units.px(Theme.radius)
                    color: choice.fill
                    border.color: choice.visualFocus ? Theme.focusRing : "transparent"
                    border.width: Units.px(Theme.focusRingWidth)
                }
                contentItem: Text {
                    text: choice.text
                    color: Theme.labelOn(choice.fill)
                    font.family: Theme.titleFont
                    font.bold: true
                    font.pixelSize: Units.px(Theme.textSmall)
                    // A narrow panel shrinks the labels before it would cut them.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Units.px(Theme.textSmall * 0.6)
                    leftPadding: Units.px(Theme.spacing / 4)
                    rightPadding: Units.px(Theme.spacing / 4)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
