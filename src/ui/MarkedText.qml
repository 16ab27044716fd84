pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// A row's text from the server with what the list's search matched in bold. The text is
// escaped before the bold is added (RowFinder.markup), so nothing the server sent is
// read as markup; with nothing searched it is shown as plain text.
Text {
    id: marked

    // The server's text, and the list's finder (ListRow.finder) with its query.
    property string plain: ""
    property RowFinder finder: null
    readonly property string query: finder ? finder.query : ""

    text: query.trim() === "" || !finder ? plain : finder.markup(plain, query)
    textFormat: query.trim() === "" ? Text.PlainText : Text.StyledText
}
