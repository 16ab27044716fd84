pragma ComponentBehavior: Bound

import QtQuick
import Revez.Core
import Revez.Ui

// What a face draws only once it has data, for the rehearsal of a change: list rows
// (icon, text, separator) inside a clipping list, and the letters the screens' texts
// are made of in every face and size, so that their glyphs are ready too.
Item {
    id: samples

    readonly property string letters: " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\u203A"

    ListView {
        width: samples.width
        height: Units.px(200)
        clip: true
        interactive: false
        model: 2
        delegate: ListRow {
            required property int index
            text: samples.letters
            iconSource: index === 0 ? Theme.images + "IconFolder.png" : ""
        }
    }

    Column {
        y: Units.px(200)
        Repeater {
            model: [
                { family: Theme.bodyFont, size: Theme.textSmall },
                { family: Theme.bodyFont, size: Theme.textBody },
                { family: Theme.bodyFont, size: Theme.textTitle * 1.6 },
                { family: Theme.titleFont, size: Theme.textTitle },
                { family: Theme.thaiFont, size: Theme.textBody }
            ]
            Text {
                required property var modelData
                text: samples.letters
                font.family: modelData.family
                font.pixelSize: Units.px(modelData.size)
                color: Theme.text
            }
        }
    }
}
