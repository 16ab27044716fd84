pragma ComponentBehavior: Bound
import QtQuick

// Shows the top screen's face. A new face slides in over the old one (push), the old one
// slides away to uncover the new (pop), or the two cross-fade (replace); the leaving face
// is destroyed when its slide has ended. Lighter than the Controls' StackView, so the
// first frame comes sooner. The entering face is `arriving` while it slides or fades in:
// its overlays wait for the slide's end, so the change draws no seen-through overlay.
Item {
    id: stack

    enum Operation { Immediate, Push, Pop, Replace }

    property Item currentItem: null
    readonly property bool busy: slide.running
    // How long a slide or a cross-fade takes.
    property int duration: 220

    property Item _entering: null
    property Item _leaving: null

    function show(component, properties, operation) {
        finish()
        const old = currentItem
        const item = component.createObject(stack, properties)
        if (!item)
            return null
        item.width = Qt.binding(() => stack.width)
        item.height = Qt.binding(() => stack.height)
        currentItem = item
        if (!old || operation === ScreenStack.Immediate) {
            if (old)
                old.destroy()
            return item
        }
        _entering = item
        _leaving = old
        const w = stack.width
        if (operation === ScreenStack.Push) {
            item.z = 1; old.z = 0
            enterX.from = w; enterX.to = 0
            leaveX.from = 0; leaveX.to = -w * 0.3
            enterOpacity.from = 1; leaveOpacity.to = 1
        } else if (operation === ScreenStack.Pop) {
            item.z = 0; old.z = 1
            enterX.from = -w * 0.3; enterX.to = 0
            leaveX.from = 0; leaveX.to = w
            enterOpacity.from = 1; leaveOpacity.to = 1
        } else {
            item.z = 1; old.z = 0
            enterX.from = 0; enterX.to = 0
            leaveX.from = 0; leaveX.to = 0
            enterOpacity.from = 0; leaveOpacity.to = 0
        }
        item.x = enterX.from
        stack._setArriving(item, true)
        slide.restart()
        return item
    }

    // Ends a slide still under way at once, so that faces never pile up.
    function finish() {
        const entering = _entering
        if (slide.running)
            slide.complete()
        _setArriving(entering, false)
    }

    // The face's screen frame is the face itself or one of its own items; a face on none
    // has nothing to hold back.
    function _setArriving(item, value) {
        if (!item)
            return
        const frames = "arriving" in item ? [item] : item.children
        for (let i = 0; i < frames.length; ++i) {
            if ("arriving" in frames[i])
                frames[i].arriving = value
        }
    }

    ParallelAnimation {
        id: slide
        NumberAnimation { id: enterX; target: stack._entering; property: "x"; duration: stack.duration; easing.type: Easing.OutCubic }
        NumberAnimation { id: leaveX; target: stack._leaving; property: "x"; duration: stack.duration; easing.type: Easing.OutCubic }
        NumberAnimation { id: enterOpacity; target: stack._entering; property: "opacity"; to: 1; duration: stack.duration }
        NumberAnimation { id: leaveOpacity; target: stack._leaving; property: "opacity"; from: 1; duration: stack.duration }
        onFinished: {
            if (stack._leaving)
                stack._leaving.destroy()
            stack._leaving = null
            if (stack._entering) {
                stack._entering.x = 0
                stack._entering.opacity = 1
                stack._setArriving(stack._entering, false)
            }
            stack._entering = null
        }
    }
}
