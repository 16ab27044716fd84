pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.Enquiries as Logic

// The debtor ageing form: the debtor and the two ends of the range, each chosen in its
// selector, and Submit. While a selector shows, it covers the screen and only its own
// controls are in reach.
Item {
    id: root

    required property Logic.DebtorAgeingEnquiry_View logic
    readonly property bool selecting: logic.state === StateName.debtorSelect || logic.state === StateName.dateSelect

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        // A selector covers the whole screen: the bar and the form beneath are not drawn
        // meanwhile, so taps, keys and screen readers find only the selector's controls.
        actionBar_show: !root.selecting

        FormFlickable {
            id: body
            objectName: "GrpForm"
            anchors.fill: parent
            visible: !root.selecting
            contentHeight: form.height + 2 * Units.px(Theme.margin)

            Column {
                id: form
                x: (body.width - width) / 2
                y: Units.px(Theme.margin)
                width: Math.min(body.width - 2 * Units.px(Theme.margin), Units.px(Theme.overlayCardWidth * 1.3))
                spacing: Units.px(Theme.margin)

                ChooserField {
                    objectName: "txtDebtor"
                    width: form.width
                    caption: "Debtor"
                    value: root.logic.txtDebtor
                    hint: "Tap to find a debtor"
                    mark: "search"
                    onClicked: root.logic.txtDebtorClickHandler()
                }
                // The two ends side by side; one under the other on a narrow phone.
                Grid {
                    id: range
                    readonly property bool narrow: form.width < Units.px(Theme.overlayCardWidth * 0.7)
                    width: form.width
                    columns: narrow ? 1 : 2
                    spacing: Units.px(narrow ? Theme.margin : Theme.spacing)
                    readonly property real fieldWidth: narrow ? form.width : (form.width - spacing) / 2

                    ChooserField {
                        objectName: "txtDateFrom"
                        width: range.fieldWidth
                        caption: "Date from"
                        value: root.logic.txtDateFrom
                        mark: "calendar"
                        onClicked: root.logic.txtDateClickHandler(0)
                    }
                    ChooserField {
                        objectName: "txtDateTo"
                        width: range.fieldWidth
                        caption: "Date to"
                        value: root.logic.txtDateTo
                        mark: "calendar"
                        onClicked: root.logic.txtDateClickHandler(1)
                    }
                }
                BtnDefaultSkin {
                    objectName: "BtnSubmit"
                    width: form.width
                    text: "Submit"
                    onClicked: root.logic.btnSubmitClickHandler()
                }
            }
        }

        // Made with the face and shown by their states, so each keeps what it shows
        // (the search text and rows of the debtor selector) while the form lives.
        overlays: [
            LookupSelectorView {
                objectName: "debtorSelector"
                visible: root.logic.state === StateName.debtorSelect
                selector: root.logic.debtorSelector
            },
            DateSelector {
                objectName: "dateSelector"
                visible: root.logic.state === StateName.dateSelect
                date: root.logic.select_date
                onSubmit: (date) => root.logic.dateSelectorSubmitHandler(date)
            }
        ]
    }
}
