pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Core as Core

// Holds the app's screens under its lock: while the lock asks for its PIN, or its
// settings are open, that is all the window shows; the screens beneath are hidden, so
// nothing on them is shown, tapped or reached by a screen reader.
Item {
    id: cover

    required property Core.AppLock lock
    // False while the lock may not ask yet (the splash).
    property bool asking: true
    default property alias content: page.data

    readonly property bool lockShown: lock.locked && asking
    readonly property bool setupShown: lock.setupOpen && !lockShown
    readonly property bool covering: lockShown || setupShown

    Item {
        id: page
        objectName: "lockedPage"
        anchors.fill: parent
        visible: !cover.covering
        enabled: !cover.covering
    }
    AppLockSetup {
        anchors.fill: parent
        lock: cover.lock
        visible: cover.setupShown
    }
    AppLockView {
        anchors.fill: parent
        lock: cover.lock
        visible: cover.lockShown
    }
}
