import QtQuick

// The bare yardstick: a Qt Quick window with nothing in it.
Window {
    // Shown by main() once sized like the app's window.
    visible: false
    color: "#1F4E79"
}
