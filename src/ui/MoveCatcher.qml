pragma ComponentBehavior: Bound
import QtQuick

// Lies over a screen's main area while its panel is open and turns a finger moving over
// it (past the system's drag distance) into `moved()`, and a plain tap into `tapped()`;
// the screen decides what follows.
MouseArea {
    id: catcher

    signal moved()
    signal tapped()

    property real startX: 0
    property real startY: 0
    property bool _moved: false

    onPressed: (mouse) => {
        startX = mouse.x
        startY = mouse.y
        _moved = false
    }
    onPositionChanged: (mouse) => {
        const distance = Math.max(Math.abs(mouse.x - startX), Math.abs(mouse.y - startY))
        if (pressed && distance >= Qt.styleHints.startDragDistance) {
            _moved = true
            catcher.moved()
        }
    }
    onClicked: if (!_moved) catcher.tapped()
}
