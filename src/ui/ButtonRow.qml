import QtQuick
import Revez.Core

// Text buttons (BtnDefaultSkin) side by side, sharing the width equally and centred, each at most
// `maxButtonWidth` wide. When one of them cannot have its `minimumWidth` (its longest
// word at the smallest label size), the buttons stack, one per line, instead: a label is
// never cut.
Item {
    id: buttonRow

    property real spacing: Units.px(Theme.spacing)
    property real maxButtonWidth: Units.px(Theme.buttonMaxWidth)
    readonly property bool stacked: _layout.stacked

    implicitWidth: {
        let natural = 0
        let n = 0
        for (let i = 0; i < children.length; ++i) {
            const b = children[i]
            if (b.visible && b.minimumWidth !== undefined) {
                natural += b.naturalWidth !== undefined ? b.naturalWidth : b.implicitWidth
                ++n
            }
        }
        return natural + Math.max(0, n - 1) * spacing
    }
    implicitHeight: _layout.height

    readonly property var _layout: {
        const shown = []
        // The buttons: a Repeater among them takes no place.
        for (let i = 0; i < children.length; ++i) {
            if (children[i].visible && children[i].minimumWidth !== undefined)
                shown.push(children[i])
        }
        const n = shown.length
        const room = width
        const cap = maxButtonWidth > 0 ? maxButtonWidth : room
        if (n === 0)
            return { stacked: false, height: 0, places: [] }
        const cell = Math.min(cap, (room - (n - 1) * spacing) / n)
        let fits = cell > 0
        for (const b of shown) {
            if ((b.minimumWidth || 0) > cell)
                fits = false
        }
        const places = []
        if (fits) {
            const x0 = (room - n * cell - (n - 1) * spacing) / 2
            let height = 0
            for (const b of shown)
                height = Math.max(height, b.implicitHeight)
            shown.forEach((b, i) => places.push({ item: b, x: x0 + i * (cell + spacing), y: 0, w: cell, h: height }))
            return { stacked: false, height: height, places: places }
        }
        const w = Math.min(room, cap)
        let y = 0
        for (const b of shown) {
            places.push({ item: b, x: (room - w) / 2, y: y, w: w, h: b.implicitHeight })
            y += b.implicitHeight + spacing
        }
        return { stacked: true, height: y - spacing, places: places }
    }

    function _place() {
        for (const p of _layout.places) {
            p.item.x = p.x
            p.item.y = p.y
            p.item.width = p.w
            p.item.height = p.h
        }
    }
    on_LayoutChanged: _place()
    Component.onCompleted: _place()
}
