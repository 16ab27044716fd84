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
            GradientStop { position: 0.0; color: Theme.splashTop }
            GradientStop { position: 1.0; color: Theme.splashBottom }
        }
    }

    Item {
        id: logoArea
        anchors.fill: parent
        anchors.margins: Units.px(40)

        // The mark takes its share of the height at the top, the tagline its share of the
        // width, centred in the space left below the mark.
        Image {
            id: grpLogo1
            objectName: "GrpLogo1"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: parent.height * root.logic.logo1HeightRatio
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/splash_logo1.png"
            smooth: true
        }
        Image {
            id: grpLogo2
            objectName: "GrpLogo2"
            anchors.horizontalCenter: parent.horizontalCenter
            y: grpLogo1.height + (parent.height - grpLogo1.height - height) / 2
            width: parent.width * root.logic.logo2WidthRatio
            height: Math.max(0, parent.height - grpLogo1.height)
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/splash_logo2.png"
            smooth: true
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
