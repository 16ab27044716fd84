import QtQuick

// The pictures yardstick: the app's two splash pictures in a bare Qt Quick window, laid
// out as the splash lays them out.
Window {
    id: window

    // Shown by main() once sized like the app's window.
    visible: false
    color: "#1F4E79"

    Image {
        id: mark
        width: window.width
        height: window.height * 0.6
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/splash_logo1.png"
    }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: mark.height + (window.height - mark.height - height) / 2
        width: window.width * 0.5
        height: window.height - mark.height
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/images/splash_logo2.png"
    }
}
