pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Reports as Logic

// The report query form: "Date from" and "Date to" (a tap on either opens the date
// selector on its date) and Submit, on a card that keeps a phone's width on a tablet.
// While the selector shows ("dateSelect") the bar and the form leave the screen beneath it,
// so that taps, the keyboard and screen readers reach only the selector. It is made with
// the face, so it binds to the logic directly.
Item {
    id: root

    required property Logic.RptQuery_View logic
    readonly property bool selecting: root.logic.state === StateName.dateSelect

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        actionBar_show: !root.selecting

        FormFlickable {
            id: grpForm
            objectName: "GrpForm"
            visible: !root.selecting
            anchors.fill: parent
            contentHeight: Math.max(height, card.height + 2 * Units.px(Theme.margin))
            interactive: contentHeight > height

            Rectangle {
                id: card
                x: (grpForm.width - width) / 2
                y: Units.px(Theme.margin)
                width: Math.min(grpForm.width - 2 * Units.px(Theme.margin), Units.px(Theme.overlayCardWidth))
                height: form.implicitHeight + 2 * Units.px(Theme.margin)
                radius: Units.px(Theme.radius * 1.6)
                color: Theme.surface
                border.color: Theme.separator
                border.width: Math.max(1, Units.px(1))

                Column {
                    id: form
                    x: Units.px(Theme.margin)
                    y: Units.px(Theme.margin)
                    width: card.width - 2 * Units.px(Theme.margin)
                    spacing: Units.px(Theme.spacing)

                    Text {
                        objectName: "lblHint"
                        width: parent.width
                        text: "Choose the dates the report covers."
                        color: Theme.mutedText
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        wrapMode: Text.Wrap
                    }
                    // Side by side where the screen is wider than high.
                    Grid {
                        id: dates
                        width: parent.width
                        columns: grpForm.width > grpForm.height ? 2 : 1
                        columnSpacing: Units.px(Theme.spacing)
                        rowSpacing: Units.px(Theme.spacing)
                        readonly property real fieldWidth: (width - (columns - 1) * columnSpacing) / columns

                        DateField {
                            id: txtDateFrom
                            width: dates.fieldWidth
                            fieldName: "txtDateFrom"
                            caption: "Date from"
                            date: root.logic.txtDateFrom
                            onPicked: root.logic.txtDateClickHandler(0)
                        }
                        DateField {
                            id: txtDateTo
                            width: dates.fieldWidth
                            fieldName: "txtDateTo"
                            caption: "Date to"
                            date: root.logic.txtDateTo
                            onPicked: root.logic.txtDateClickHandler(1)
                        }
                    }
                    Item {
                        width: 1
                        height: Units.px(Theme.spacing / 2)
                    }
                    BtnDefaultSkin {
                        id: btnSubmit
                        objectName: "btnSubmit"
                        width: parent.width
                        text: "Submit"
                        onClicked: root.logic.btnSubmitClickHandler()
                    }
                }
            }
        }

        overlays: DateSelector {
            objectName: "dateSelector"
            visible: root.selecting
            date: root.logic.select_date
            onSubmit: (date) => root.logic.dateSelectorSubmitHandler(date)
        }
    }

    // A date shown as a field; a tap, or a screen reader's press, opens the selector.
    // Typing is not offered: the selector never hands on a date that does not exist.
    component DateField: Column {
        id: dateField

        required property string fieldName
        required property string caption
        property string date
        readonly property alias field: txt

        signal picked()

        spacing: Units.px(Theme.spacing / 2)

        Text {
            text: dateField.caption
            color: Theme.text
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textBody)
            Accessible.ignored: true
        }
        FormTextField {
            id: txt
            objectName: dateField.fieldName
            width: dateField.width
            readOnly: true
            text: dateField.date
            accessibleName: dateField.caption
            font.family: Theme.titleFont
            font.pixelSize: Units.px(Theme.textTitle)
            pressFocuses: false
            onPressAction: dateField.picked()
            Keys.onReturnPressed: dateField.picked()
            Keys.onSpacePressed: dateField.picked()

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: dateField.picked()
            }
        }
    }
}
