import QtQuick

// Lies over a screen's main area while its panel is open and turns a finger moving over
// it (past the system's drag distance) into `moved()`; the screen decides what follows.
MouseArea {
    id: catcher

    signal moved()

    property real startX: 0
    property real startY: 0

    onPressed: (mouse) => {
        startX = mouse.x
        startY = mouse.y
    }
    onPositionChanged: (mouse) => {
        const distance = Math.max(Math.abs(mouse.x - startX), Math.abs(mouse.y - startY))
        if (pressed && distance >= Qt.styleHints.startDragDistance)
            catcher.moved()
    }
}
