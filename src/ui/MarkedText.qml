pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// A row's text from the server with what the list's search matched in bold and
// underlined. The text is escaped before the marks are added (RowFinder.markup), so
// nothing the server sent is read as markup; with nothing searched it is plain text.
Text {
    id: marked

    // The server's text, and the list's finder (ListRow.finder) with its query.
    property string plain: ""
    property RowFinder finder: null
    readonly property string query: finder ? finder.query : ""

    text: query.trim() === "" || !finder ? plain : finder.marked(plain, query)
    textFormat: query.trim() === "" ? Text.PlainText : Text.StyledText
}
