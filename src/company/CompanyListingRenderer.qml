pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// A row of the main list: the profile's name over a separator line, with a chevron that
// says the row leads on. No highlight when tapped.
ListRow {
    id: row

    required property int index
    required property string company_name

    text: company_name
    accessibleName: company_name

    Text {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: "\u203A"
        color: Theme.mutedText
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textTitle * Theme.chevronScale)
        Accessible.ignored: true
    }
}
