import QtQuick

// The bare yardstick: a Qt Quick window with nothing in it.
Window {
    visible: true
    color: "#1F4E79"
}
