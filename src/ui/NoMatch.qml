pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Core as Core

// What an empty result says in place of the rows: `No row matches "xyz"`, and a button
// that clears the search (and the chips) to show every row again.
Column {
    id: noMatch

    property Core.RowFinder finder: null
    // Shown while the search and the chips leave no row (not while the index is made).
    readonly property bool due: finder !== null && finder.narrowed && finder.count === 0 && !finder.indexing

    spacing: Units.px(Theme.spacing)
    visible: due

    Text {
        objectName: "lblNoMatch"
        width: noMatch.width
        text: noMatch.finder?.noMatchText ?? ""
        textFormat: Text.PlainText
        color: Theme.mutedText
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textBody)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    BtnDefaultSkin {
        objectName: "BtnClearSearch"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Clear search"
        onClicked: noMatch.finder?.clear()
    }
}
