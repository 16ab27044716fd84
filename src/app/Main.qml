pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.App as App

// The window and the screen stack. Only the top screen has a face; each move of the
// navigator puts the new top's face in with a push or pop transition.
Window {
    id: window

    required property App.RevezEzazidv1 shell
    readonly property Navigator navigator: shell.navigator

    width: shell.initialWidth
    height: shell.initialHeight
    visible: true
    title: "RevezEzazid"
    color: Theme.background

    function showTop(operation: int) {
        const face = Qt.createComponent(navigator.topFace)
        if (face.status !== Component.Ready) {
            console.error("Cannot show", navigator.topName, face.errorString())
            return
        }
        const logic = navigator.top
        const props = { logic: logic }
        const transition = stack.currentItem === null ? ScreenStack.Immediate
                         : operation === Navigator.Push ? ScreenStack.Push
                         : operation === Navigator.Pop ? ScreenStack.Pop
                         : ScreenStack.Replace
        const item = stack.show(face, props, transition)
        // The logic of a face that leaves lives until the face has gone.
        navigator.faceShown(item, logic)
    }

    Connections {
        target: window.navigator
        function onTopChanged(operation) { window.showTop(operation) }
    }

    // The lock asks once the splash has gone.
    AppLockCover {
        id: lockCover
        anchors.fill: parent
        lock: window.shell.appLock
        asking: window.navigator.topName !== "Init_View"

        ScreenStack {
            id: stack
            objectName: "screenStack"
            anchors.fill: parent
            focus: true
            onBusyChanged: if (!busy) window.navigator.releaseRetired()
        }
    }

    // The hardware back key; on a desktop, Escape and the mouse's back button stand in.
    Shortcut {
        sequences: ["Back", "Esc"]
        context: Qt.ApplicationShortcut
        onActivated: {
            if (lockCover.setupShown)
                window.shell.appLock.closeSetup()
            else if (!lockCover.lockShown)
                window.navigator.backKey()
        }
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: if (!lockCover.covering) window.navigator.backKey()
    }

    Component.onCompleted: {
        navigator.viewAttached = true
        shell.applicationCreated(width, height)
    }
}
