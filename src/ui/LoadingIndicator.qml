pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// The loading overlay: two copies of the spinner turning at their own pace and in
// opposite directions on a solid badge that says "Loading", over a dimmed screen. It
// takes every tap and reports nothing.
Item {
    id: loading

    readonly property alias iconBig: iconBig
    readonly property alias iconMed: iconMed
    readonly property alias effBig: effBig
    readonly property alias effMed: effMed

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.top: parent.top
    anchors.bottom: parent.bottom

    Accessible.role: Accessible.Indicator
    Accessible.name: "Loading"

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: Theme.scrim
        opacity: 0.6
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }

    // A solid badge keeps the spinner and its word readable over any page.
    Rectangle {
        id: badge
        objectName: "badge"
        anchors.centerIn: parent
        width: Units.px(220)
        height: Units.px(250)
        radius: Units.px(36)
        color: Theme.primaryDark
    }
    Item {
        id: spinnerArea
        anchors.horizontalCenter: badge.horizontalCenter
        anchors.top: badge.top
        anchors.topMargin: Units.px(Theme.margin)
        width: Units.px(150)
        height: width
    }
    Text {
        objectName: "lblLoading"
        anchors.horizontalCenter: badge.horizontalCenter
        anchors.top: spinnerArea.bottom
        anchors.topMargin: Units.px(8)
        text: "Loading"
        textFormat: Text.PlainText
        color: Theme.textOnDark
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textBody)
        Accessible.ignored: true
    }

    Image {
        id: iconBig
        objectName: "iconBig"
        anchors.centerIn: spinnerArea
        width: Units.px(150)
        height: width
        source: Theme.images + "IconLoadingBig.png"
        smooth: true
        mipmap: true
    }
    Image {
        id: iconMed
        objectName: "iconMed"
        anchors.centerIn: spinnerArea
        width: Units.px(96)
        height: width
        source: Theme.images + "IconLoadingBig.png"
        opacity: 0.8
        smooth: true
        mipmap: true
    }

    // While a state hides the overlay the turning pauses; it goes on when it shows.
    SequentialAnimation {
        id: effBig
        objectName: "effBig"
        loops: Animation.Infinite
        paused: running && !loading.visible
        RotationAnimation {
            target: iconBig
            property: "rotation"
            from: 0
            to: 360
            duration: 1400
            direction: RotationAnimation.Clockwise
        }
    }
    SequentialAnimation {
        id: effMed
        objectName: "effMed"
        loops: Animation.Infinite
        paused: running && !loading.visible
        RotationAnimation {
            target: iconMed
            property: "rotation"
            from: 360
            to: 0
            duration: 900
            direction: RotationAnimation.Counterclockwise
        }
    }

    Component.onCompleted: {
        effBig.start()
        effMed.start()
    }
}
