pragma ComponentBehavior: Bound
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
    readonly property bool stacked: _plan.stacked

    implicitWidth: {
        let natural = 0
        for (const b of _buttons)
            natural += b.naturalWidth !== undefined ? b.naturalWidth : b.implicitWidth
        return natural + Math.max(0, _buttons.length - 1) * spacing
    }
    implicitHeight: _layout.height

    // The buttons shown, in order (a Repeater among them takes no place). While the row
    // itself is hidden (a page under an overlay, drawn from a picture) every button reads
    // as hidden, so the row keeps the buttons it last showed instead of folding up.
    property var _lastShown: []
    readonly property var _buttons: {
        if (!visible)
            return _lastShown
        const shown = []
        for (let i = 0; i < children.length; ++i) {
            if (children[i].visible && children[i].minimumWidth !== undefined)
                shown.push(children[i])
        }
        return shown
    }
    // First the widths, from the row's width and the buttons' narrowest: side by side in
    // equal cells, or stacked.
    function _planFor(buttons) {
        const n = buttons.length
        const cap = maxButtonWidth > 0 ? maxButtonWidth : width
        if (n === 0)
            return { stacked: false, cell: 0, x0: 0 }
        const cell = Math.min(cap, (width - (n - 1) * spacing) / n)
        let fits = cell > 0
        for (const b of buttons) {
            if (b.minimumWidth > cell)
                fits = false
        }
        if (fits)
            return { stacked: false, cell: cell, x0: (width - n * cell - (n - 1) * spacing) / 2 }
        const w = Math.min(width, cap)
        return { stacked: true, cell: w, x0: (width - w) / 2 }
    }
    readonly property var _plan: _planFor(_buttons)
    // Then the heights, which follow from the widths (a wrapped label is taller).
    readonly property var _layout: {
        const plan = _plan
        const places = []
        if (!plan.stacked) {
            let height = 0
            for (const b of _buttons)
                height = Math.max(height, b.implicitHeight)
            _buttons.forEach((b, i) => places.push({ item: b, y: 0, h: height }))
            return { stacked: false, height: height, places: places }
        }
        let y = 0
        for (const b of _buttons) {
            places.push({ item: b, y: y, h: b.implicitHeight })
            y += b.implicitHeight + spacing
        }
        return { stacked: true, height: Math.max(0, y - spacing), places: places }
    }

    function _size() {
        if (!_buttons)
            return
        if (visible)
            _lastShown = _buttons
        // Worked out afresh: the bound plan may not have followed the buttons yet.
        const plan = _planFor(_buttons)
        _buttons.forEach((b, i) => {
            b.width = plan.cell
            b.x = plan.stacked ? plan.x0 : plan.x0 + i * (plan.cell + spacing)
        })
    }
    function _place() {
        if (!_layout)
            return
        for (const p of _layout.places) {
            p.item.y = p.y
            p.item.height = p.h
        }
    }
    on_PlanChanged: _size()
    on_ButtonsChanged: _size()
    on_LayoutChanged: _place()
    Component.onCompleted: {
        _size()
        _place()
    }
}
