pragma ComponentBehavior: Bound

import QtQuick
import Revez.Core
import Revez.Ui

// What a face draws only once it has data, for the warm-up of the first screen: list rows (one
// with an icon) with their text and separator, inside a clipping list, and what a list
// with nothing in it shows (a faint picture, a title and a button). Short texts: the
// glyphs a face needs are made with the face, and more would only cost memory.
Column {
    id: samples

    width: parent ? parent.width : 0

    ListView {
        width: samples.width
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
    Image {
        source: Theme.images + "IconFolder.png"
        width: Units.px(Theme.emptyPicture)
        height: Units.px(Theme.emptyPicture)
        fillMode: Image.PreserveAspectFit
        opacity: Theme.faintOpacity
        mipmap: true
    }
    Text {
        text: "Ag"
        textFormat: Text.PlainText
        color: Theme.mutedText
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textTitle)
    }
    BtnDefaultSkin {
        text: "Ag"
    }
}
