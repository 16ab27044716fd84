import QtQuick

// The memory yardstick: a bare Qt Quick window showing a list of 10 000 rows.
Window {
    id: window

    // Shown by main() once sized like the app's window.
    visible: false
    color: "white"

    ListView {
        anchors.fill: parent
        model: 10000
        delegate: Text {
            required property int index
            width: ListView.view.width
            height: 200
            verticalAlignment: Text.AlignVCenter
            leftPadding: 48
            font.pixelSize: 52
            text: "Row " + index
        }
    }
}
