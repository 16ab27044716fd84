pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// The date selector: a panel over the whole of its host with the year, the month and the
// day side by side, each between its step buttons, and "Set date". It reports "submit"
// with the date; the host closes it by leaving its state. Taps on the panel never reach
// the form beneath, and the keyboard's Tab stays among the panel's controls.
//
//     StateOverlay {
//         logic: frame.logic
//         stateName: "dateSelect"
//         sourceComponent: DateSelector {
//             date: frame.logic.select_date
//             onSubmit: (date) => frame.logic.dateSelectorSubmitHandler(date)
//         }
//     }
//
// Each time it shows, it opens on `date` again.
DateSelectorBase {
    id: selector

    readonly property real columnWidth: (card.width - 2 * Units.px(Theme.margin)
                                         - 2 * Units.px(Theme.spacing)) / 3

    anchors.fill: parent
    opacity: 0.95

    Accessible.role: Accessible.Dialog
    Accessible.name: "Select date"

    // Into the panel, off the form beneath, each time it shows; from the panel itself Tab
    // goes to its first control, not on to the form.
    onVisibleChanged: if (visible) forceActiveFocus()
    Component.onCompleted: if (visible) forceActiveFocus()
    Keys.onTabPressed: yearPart.field.forceActiveFocus(Qt.TabFocusReason)
    Keys.onBacktabPressed: btnSetDate.forceActiveFocus(Qt.BacktabFocusReason)

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    // Nothing beneath the panel may be used while it shows.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }

    // A short landscape screen scrolls the card instead of cutting it, with a hint at the
    // edge that there is more, and the part that takes the focus brought into view.
    FormFlickable {
        id: scroller
        objectName: "dateScroller"
        anchors.fill: parent
        contentHeight: Math.max(height, card.height + 2 * Units.px(Theme.margin))
        interactive: contentHeight > height

        Rectangle {
            id: card
            objectName: "card"
            x: (scroller.width - width) / 2
            y: (scroller.contentHeight - height) / 2
            width: Math.min(scroller.width - 2 * Units.px(Theme.margin), Units.px(Theme.overlayCardWidth))
            height: content.implicitHeight + 2 * Units.px(Theme.margin)
            radius: Units.px(Theme.radius * 1.6)
            color: Theme.surface
            border.color: Theme.separator
            border.width: Math.max(1, Units.px(1))

            Column {
                id: content
                x: Units.px(Theme.margin)
                y: Units.px(Theme.margin)
                width: card.width - 2 * Units.px(Theme.margin)
                spacing: Units.px(Theme.spacing)

                Text {
                    objectName: "lblHeading"
                    width: parent.width
                    text: "Select date"
                    color: Theme.primaryText
                    font.family: Theme.titleFont
                    font.bold: true
                    font.pixelSize: Units.px(Theme.textTitle)
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                }
                Text {
                    objectName: "lblDateInWords"
                    width: parent.width
                    // Keeps its line while the fields name no date, so nothing jumps.
                    text: selector.dateInWords === "" ? " " : selector.dateInWords
                    color: Theme.mutedText
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textSmall)
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: selector.dateInWords
                }

                Row {
                    spacing: Units.px(Theme.spacing)

                    DatePart {
                        id: yearPart
                        width: selector.columnWidth
                        tabTarget: monthPart.field
                        backtabTarget: btnSetDate
                        caption: "Year"
                        fieldName: "txtYear"
                        upName: "BtnYearUp"
                        downName: "BtnYearDown"
                        upLabel: "Next year"
                        downLabel: "Previous year"
                        maxDigits: 4
                        text: selector.txtYear
                        onEdited: (text) => selector.txtYear = text
                        onFocusLeft: selector.verifyYear()
                        onUp: selector.yearUp()
                        onDown: selector.yearDown()
                    }
                    DatePart {
                        id: monthPart
                        width: selector.columnWidth
                        tabTarget: dayPart.field
                        backtabTarget: yearPart.field
                        caption: "Month"
                        fieldName: "txtMonth"
                        upName: "BtnMonthUp"
                        downName: "BtnMonthDown"
                        upLabel: "Next month"
                        downLabel: "Previous month"
                        maxDigits: 2
                        text: selector.txtMonth
                        onEdited: (text) => selector.txtMonth = text
                        onFocusLeft: selector.verifyMonth()
                        onUp: selector.monthUp()
                        onDown: selector.monthDown()
                    }
                    DatePart {
                        id: dayPart
                        width: selector.columnWidth
                        tabTarget: btnSetDate
                        backtabTarget: monthPart.field
                        caption: "Day"
                        fieldName: "txtDate"
                        upName: "BtnDayUp"
                        downName: "BtnDayDown"
                        upLabel: "Next day"
                        downLabel: "Previous day"
                        maxDigits: 2
                        text: selector.txtDate
                        onEdited: (text) => selector.txtDate = text
                        onFocusLeft: selector.verifyDate()
                        onUp: selector.dayUp()
                        onDown: selector.dayDown()
                    }
                }

                BtnDefaultSkin {
                    id: btnSetDate
                    objectName: "BtnSetDate"
                    width: parent.width
                    text: "Set date"
                    onClicked: selector.submitClickHandler()
                    // The last control hands Tab back to the first: the form beneath is
                    // out of reach while the panel shows.
                    KeyNavigation.tab: yearPart.field
                    KeyNavigation.backtab: dayPart.field
                }
            }
        }
    }

    // One of the three: its caption, the step up, the field and the step down. Up and Down
    // keys step the field too.
    component DatePart: Column {
        id: part

        required property string caption
        required property string fieldName
        required property string upName
        required property string downName
        required property string upLabel
        required property string downLabel
        required property int maxDigits
        required property Item tabTarget
        required property Item backtabTarget
        property string text
        readonly property alias field: txtField

        signal edited(string text)
        signal focusLeft()
        signal up()
        signal down()

        spacing: Units.px(Theme.spacing / 2)

        Text {
            width: part.width
            text: part.caption
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textSmall)
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
        PictureButton {
            id: btnUp
            objectName: part.upName
            width: part.width
            height: Units.px(Theme.buttonHeight)
            upSource: Theme.images + "IconStepUp.png"
            downSource: Theme.images + "IconStepUp_click.png"
            Accessible.name: part.upLabel
            onClicked: part.up()
            background: Rectangle {
                radius: Units.px(Theme.radius)
                color: btnUp.down ? Theme.separator : Theme.secondaryFill
            }
        }
        FormTextField {
            id: txtField
            objectName: part.fieldName
            width: part.width
            height: Units.px(Theme.buttonHeight * 1.2)
            leftPadding: Units.px(Theme.spacing / 2)
            rightPadding: Units.px(Theme.spacing / 2)
            accessibleName: part.caption
            text: part.text
            horizontalAlignment: TextInput.AlignHCenter
            font.family: Theme.titleFont
            font.bold: true
            // Large digits, as long as all of them fit a narrow column.
            font.pixelSize: Math.min(Units.px(Theme.textTitle * 1.4),
                                     (txtField.width - txtField.leftPadding - txtField.rightPadding) / (part.maxDigits * 0.7))
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: part.maxDigits
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            onTextEdited: part.edited(text)
            onActiveFocusChanged: if (!activeFocus) part.focusLeft()
            KeyNavigation.tab: part.tabTarget
            KeyNavigation.backtab: part.backtabTarget
            Keys.onUpPressed: part.up()
            Keys.onDownPressed: part.down()
        }
        PictureButton {
            id: btnDown
            objectName: part.downName
            width: part.width
            height: Units.px(Theme.buttonHeight)
            upSource: Theme.images + "IconStepDown.png"
            downSource: Theme.images + "IconStepDown_click.png"
            Accessible.name: part.downLabel
            onClicked: part.down()
            background: Rectangle {
                radius: Units.px(Theme.radius)
                color: btnDown.down ? Theme.separator : Theme.secondaryFill
            }
        }
    }
}
