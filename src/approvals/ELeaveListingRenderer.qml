pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// A leave row: the applicant's name over the first and the last day of the leave.
ListRow {
    id: row

    required property int index
    required property string emp_name
    required property string lv_date_from
    required property string lv_date_to
    required property string leave_dates

    objectName: "elRow" + index
    accessibleName: emp_name
    accessibleDescription: leave_dates

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Units.px(4)

        MarkedText {
            objectName: "lblEmpName"
            width: parent.width
            plain: row.emp_name
            finder: row.finder
            color: Theme.text
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textBody)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        MarkedText {
            objectName: "lblLeaveDates"
            width: parent.width
            plain: row.leave_dates
            finder: row.finder
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textSmall)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }
}
