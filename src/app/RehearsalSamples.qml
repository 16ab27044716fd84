pragma ComponentBehavior: Bound

import QtQuick
import Revez.Core
import Revez.Ui

// What a face draws only once it has data, for the rehearsal of a change: list rows (one
// with an icon) with their text and separator, inside a clipping list. Short texts: the
// glyphs a face needs are made with the face, and more would only cost memory.
ListView {
    id: samples

    height: Units.px(200)
    clip: true
    interactive: false
    model: 2
    delegate: ListRow {
        required property int index
        text: "Ag"
        iconSource: index === 0 ? Theme.images + "IconFolder.png" : ""
    }
}
