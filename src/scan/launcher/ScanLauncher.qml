pragma ComponentBehavior: Bound
import QtQuick

// Opens the scanner over the screen that holds it. The scanner's module, and the camera's
// libraries with it, are loaded the first time open() is called, not when the screen is
// made; the panel is made anew for each scan and gone when it closes. Reports "done" with
// the code read, or "cancel".
Item {
    id: launcher

    signal done(string code)
    signal cancel()

    readonly property bool opened: loader.active
    readonly property alias panel: loader.item

    function open() {
        loader.active = true
    }
    function close() {
        loader.active = false
    }

    visible: opened

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        // By address, so that nothing of the scanner is read before it is needed.
        source: "ScanPanelHost.qml"
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onDone(code: string) {
            launcher.close()
            launcher.done(code)
        }
        function onCancel() {
            launcher.close()
            launcher.cancel()
        }
    }
}
