pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Revez.Core
import Revez.Ui

// One filter of the catalogue: its caption over a field that shows the chosen name (a tap
// opens the filter's selector) with a clear button beside it. The clear button is faint
// and silent while nothing is chosen.
Column {
    id: filter

    required property string caption
    // The field's control name ("txtBrand"); the clear button is named after it ("BtnClearBrand").
    required property string fieldName
    required property string chosenName
    required property bool chosen
    required property string clearName
    property string emptyText: "Any"

    signal opened()
    signal cleared()

    spacing: Units.px(Theme.spacing / 2)

    Text {
        objectName: filter.fieldName + "Caption"
        width: parent.width
        text: filter.caption
        color: Theme.mutedText
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textSmall)
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    Row {
        width: parent.width
        spacing: Units.px(Theme.spacing)

        T.AbstractButton {
            id: field
            objectName: filter.fieldName
            width: parent.width - btnClear.width - parent.spacing
            height: Units.px(Theme.buttonHeight)
            focusPolicy: Qt.StrongFocus

            Accessible.role: Accessible.Button
            Accessible.name: filter.caption
            Accessible.description: filter.chosenName !== "" ? filter.chosenName : filter.emptyText
            Accessible.onPressAction: filter.opened()
            onClicked: filter.opened()

            background: Rectangle {
                radius: Units.px(Theme.radius)
                color: field.down ? Theme.secondaryFill : Theme.surface
                border.color: field.activeFocus ? Theme.primaryText : Theme.separator
                border.width: Math.max(1, Units.px(2))
            }
            // No ids in here: the content item is made at once, not deferred.
            contentItem: Item {
                Text {
                    objectName: "lblChosen"
                    anchors.left: parent.left
                    anchors.leftMargin: Units.px(Theme.spacing)
                    anchors.right: parent.right
                    anchors.rightMargin: Units.px(Theme.spacing * 3)
                    anchors.verticalCenter: parent.verticalCenter
                    text: filter.chosenName !== "" ? filter.chosenName : filter.emptyText
                    textFormat: Text.PlainText
                    color: filter.chosenName !== "" ? Theme.text : Theme.mutedText
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textBody)
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                // A chevron: the field opens a list to choose from.
                Repeater {
                    model: [45, -45]
                    delegate: Rectangle {
                        required property int index
                        required property int modelData
                        x: parent.width - Units.px(Theme.spacing * 2)
                        y: parent.height / 2 + (index === 0 ? -1 : 1) * Units.px(Theme.spacing * 0.35) - height / 2
                        width: Units.px(Theme.spacing * 1.1)
                        height: Math.max(1, Units.px(3))
                        radius: height / 2
                        rotation: modelData
                        color: Theme.mutedText
                    }
                }
            }
        }

        T.AbstractButton {
            id: btnClear
            objectName: "BtnClear" + filter.fieldName.slice(3)
            width: Units.px(Theme.buttonHeight)
            height: Units.px(Theme.buttonHeight)
            enabled: filter.chosen
            opacity: enabled ? 1 : Theme.disabledOpacity
            focusPolicy: Qt.StrongFocus

            Accessible.role: Accessible.Button
            Accessible.name: filter.clearName
            Accessible.description: enabled ? "" : "Unavailable: nothing is chosen"
            Accessible.onPressAction: if (btnClear.enabled) btnClear.clicked()
            onClicked: filter.cleared()

            background: Rectangle {
                radius: Units.px(Theme.radius)
                color: btnClear.down ? Theme.pressed : Theme.secondaryFill
            }
            // A cross drawn by hand, crisp at any density.
            contentItem: Item {
                Repeater {
                    model: [45, -45]
                    delegate: Rectangle {
                        required property int modelData
                        anchors.centerIn: parent
                        width: btnClear.width * 0.42
                        height: Math.max(1, Units.px(4))
                        radius: height / 2
                        rotation: modelData
                        color: Theme.primaryText
                    }
                }
            }
        }
    }
}
