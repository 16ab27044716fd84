pragma ComponentBehavior: Bound
import QtQuick
import QtMultimedia
import Revez.Core
import Revez.Ui
import Revez.Scan

// The scanner's face: the camera's picture across the whole panel, dimmed outside an
// aiming frame, a short hint and a Cancel button. It starts the camera when it is made
// and reports "done" with the first code read, or "cancel". Without a camera it says so
// and reports nothing but "cancel".
//
// A screen hosts it through ScanLauncher (module Revez.ScanHost), which loads this
// module, and with it the camera's libraries, only when the user first asks to scan:
//
//     import Revez.ScanHost
//
//     BtnDefaultSkin {
//         id: btnScanner
//         objectName: "btnScanner"
//         text: "Scan"
//         onClicked: scanLauncher.open()
//     }
//     // The last child of the screen's face, so that it covers everything while open.
//     ScanLauncher {
//         id: scanLauncher
//         anchors.fill: parent
//         onDone: (code) => face.logic.txtStudentID = code
//     }
Rectangle {
    id: panel

    // The first code read; the panel has stopped the camera by then.
    signal done(string code)
    signal cancel()

    readonly property alias scanner: scanner
    readonly property bool scanning: scanner.state === StateName.scanning
    readonly property bool unavailable: scanner.state === StateName.unavailable
    // The aiming frame: a square over most of the shorter side, a little above the middle
    // so that the hint and the button below it stay clear.
    readonly property real aimSize: Math.min(width - 2 * Units.px(Theme.margin * 2),
                                             height * aimShare, Units.px(aimMaxUnits))
    readonly property real aimShare: 0.5
    readonly property int aimMaxUnits: 560
    readonly property int cornerUnits: 56
    readonly property int cornerThickness: 8

    color: Theme.scrim

    Accessible.role: Accessible.Dialog
    Accessible.name: "Scan"
    Accessible.description: unavailable ? scanner.message : hint.text

    CodeScanner {
        id: scanner
        videoSink: viewfinder.videoSink
        onDone: (code) => panel.done(code)
    }

    Component.onCompleted: scanner.start()
    Component.onDestruction: scanner.stop()

    VideoOutput {
        id: viewfinder
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
        visible: panel.scanning
    }

    // The dimmed surround, in four bands around the clear aiming frame.
    Item {
        id: mask
        anchors.fill: parent
        visible: panel.scanning

        readonly property real shade: 0.55

        Rectangle {
            x: 0; y: 0
            width: parent.width; height: aim.y
            color: Theme.scrim; opacity: mask.shade
        }
        Rectangle {
            x: 0; y: aim.y + aim.height
            width: parent.width; height: parent.height - y
            color: Theme.scrim; opacity: mask.shade
        }
        Rectangle {
            x: 0; y: aim.y
            width: aim.x; height: aim.height
            color: Theme.scrim; opacity: mask.shade
        }
        Rectangle {
            x: aim.x + aim.width; y: aim.y
            width: parent.width - x; height: aim.height
            color: Theme.scrim; opacity: mask.shade
        }
    }

    Item {
        id: aim
        objectName: "aimFrame"
        width: panel.aimSize
        height: panel.aimSize
        x: (panel.width - width) / 2
        y: (panel.height - height) / 2 - Units.px(Theme.buttonHeight)
        visible: panel.scanning

        // Four corner brackets.
        Repeater {
            model: 4
            delegate: Item {
                id: corner
                required property int index
                readonly property bool atRight: index % 2 === 1
                readonly property bool atBottom: index >= 2
                width: Units.px(panel.cornerUnits)
                height: Units.px(panel.cornerUnits)
                x: atRight ? aim.width - width : 0
                y: atBottom ? aim.height - height : 0

                Rectangle {
                    width: parent.width
                    height: Units.px(panel.cornerThickness)
                    y: corner.atBottom ? parent.height - height : 0
                    radius: height / 2
                    color: Theme.accent
                }
                Rectangle {
                    width: Units.px(panel.cornerThickness)
                    height: parent.height
                    x: corner.atRight ? parent.width - width : 0
                    radius: width / 2
                    color: Theme.accent
                }
            }
        }

        // A line that sweeps the frame while the camera looks.
        Rectangle {
            id: sweep
            x: Units.px(panel.cornerThickness * 2)
            width: parent.width - 2 * x
            height: Units.px(panel.cornerThickness / 2)
            radius: height / 2
            color: Theme.accent
            opacity: 0.8

            SequentialAnimation on y {
                running: panel.scanning
                loops: Animation.Infinite
                NumberAnimation {
                    from: aim.height * 0.1; to: aim.height * 0.9
                    duration: 1400; easing.type: Easing.InOutSine
                }
                NumberAnimation {
                    from: aim.height * 0.9; to: aim.height * 0.1
                    duration: 1400; easing.type: Easing.InOutSine
                }
            }
        }
    }

    Text {
        id: title
        objectName: "lblTitle"
        anchors.top: parent.top
        anchors.topMargin: Units.px(Theme.margin * 2)
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Scan"
        color: Theme.textOnDark
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textTitle)
        Accessible.ignored: true
    }

    Text {
        id: hint
        objectName: "lblHint"
        anchors.top: aim.bottom
        anchors.topMargin: Units.px(Theme.margin * 1.5)
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Units.px(Theme.margin), Units.px(Theme.overlayCardWidth))
        visible: panel.scanning
        text: "Hold the code inside the frame"
        color: Theme.textOnDark
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textBody)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }

    // No camera: a sign and the reason, and only the way back.
    Column {
        id: noCamera
        objectName: "grpNoCamera"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Units.px(Theme.buttonHeight)
        width: Math.min(parent.width - 2 * Units.px(Theme.margin), Units.px(Theme.overlayCardWidth))
        spacing: Units.px(Theme.margin)
        visible: panel.unavailable

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Units.px(Theme.overlaySign)
            height: Units.px(Theme.overlaySign)
            source: "images/camera_off.png"
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectFit
            smooth: true
            Accessible.ignored: true
        }
        Text {
            id: lblMessage
            objectName: "lblMessage"
            width: parent.width
            text: scanner.message
            color: Theme.textOnDark
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textTitle)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "lblTypeInstead"
            width: parent.width
            text: "You can type the code instead."
            color: Theme.textOnDark
            opacity: 0.75
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textBody)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }

    BtnDefaultSkin {
        id: btnCancel
        objectName: "BtnCancel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Units.px(Theme.margin * 2)
        width: Math.min(parent.width - 2 * Units.px(Theme.margin), Units.px(Theme.overlayCardWidth))
        text: "Cancel"
        fillColor: Theme.surface
        labelColor: Theme.primaryText
        onClicked: {
            scanner.stop()
            panel.cancel()
        }
    }

    // Taps on the panel never reach the screen beneath it.
    MouseArea {
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }
}
