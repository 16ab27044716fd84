import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.App as App

// The window and the screen stack. Only the top screen has a face; each move of the
// navigator puts the new top's face in with a push or pop transition.
ApplicationWindow {
    id: window

    required property App.RevezEzazidv1 shell
    readonly property Navigator navigator: shell.navigator

    width: shell.initialWindowSize.width
    height: shell.initialWindowSize.height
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
        let item
        if (stack.depth === 0) {
            item = stack.push(face, props, StackView.Immediate)
        } else {
            const transition = operation === Navigator.Push ? StackView.PushTransition
                             : operation === Navigator.Pop ? StackView.PopTransition
                             : StackView.ReplaceTransition
            item = stack.replace(stack.currentItem, face, props, transition)
        }
        // The logic of a face that leaves lives until the face has gone.
        navigator.faceShown(item, logic)
    }

    Connections {
        target: window.navigator
        function onTopChanged(operation) { window.showTop(operation) }
    }

    StackView {
        id: stack
        anchors.fill: parent
        focus: true
        onBusyChanged: if (!busy) window.navigator.releaseRetired()

        pushEnter: Transition {
            XAnimator { from: stack.width; to: 0; duration: 220; easing.type: Easing.OutCubic }
        }
        pushExit: Transition {
            XAnimator { from: 0; to: -stack.width * 0.3; duration: 220; easing.type: Easing.OutCubic }
        }
        popEnter: Transition {
            XAnimator { from: -stack.width * 0.3; to: 0; duration: 220; easing.type: Easing.OutCubic }
        }
        popExit: Transition {
            XAnimator { from: 0; to: stack.width; duration: 220; easing.type: Easing.OutCubic }
        }
        replaceEnter: Transition {
            OpacityAnimator { from: 0; to: 1; duration: 300 }
        }
        replaceExit: Transition {
            OpacityAnimator { from: 1; to: 0; duration: 300 }
        }
    }

    // The hardware back key; on a desktop, Escape and the mouse's back button stand in.
    Shortcut {
        sequences: ["Back", "Esc"]
        context: Qt.ApplicationShortcut
        onActivated: window.navigator.backKey()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: window.navigator.backKey()
    }

    Component.onCompleted: {
        navigator.viewAttached = true
        shell.applicationCreated(width, height)
    }
}
