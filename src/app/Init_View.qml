pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.App as App

// The splash screen: two logos on the brand's colour, no action bar.
Item {
    id: root

    required property App.Init_View logic

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.primary }
            GradientStop { position: 1.0; color: Theme.primaryDark }
        }
    }

    Item {
        id: logoArea
        anchors.fill: parent
        anchors.margins: Units.px(40)

        Image {
            id: grpLogo1
            objectName: "GrpLogo1"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: parent.height * 0.08
            height: parent.height * root.logic.logo1HeightRatio * 0.6
            width: parent.width
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/splash_logo1.png"
            smooth: true
            mipmap: true
        }
        Image {
            id: grpLogo2
            objectName: "GrpLogo2"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height * 0.06
            width: parent.width * root.logic.logo2WidthRatio
            height: parent.height * 0.25
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/splash_logo2.png"
            // The tagline may come a frame after the mark.
            asynchronous: true
            smooth: true
            mipmap: true
        }
    }

    // The stack view may size the face before it hands over the logic.
    function reportSize() {
        if (root.logic)
            root.logic.resizeHandler(width, height)
    }
    onWidthChanged: reportSize()
    onHeightChanged: reportSize()
    onLogicChanged: reportSize()
    Component.onCompleted: reportSize()
}
