pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Web
import Revez.Reports as Logic

// The report viewer: its own bar (back and the logo) over the page, which takes the rest
// of the screen. The loading overlay and the alerts cover the page only, so Back stays
// in reach while a slow report is prepared. The web view does what the logic asks.
Item {
    id: root

    required property Logic.RptDetail_View logic

    onWidthChanged: root.reportSize()
    onHeightChanged: root.reportSize()
    Component.onCompleted: root.reportSize()

    function reportSize() {
        if (width > 0 && height > 0)
            root.logic.resizeHandler(width / Units.scale, height / Units.scale)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Rectangle {
        id: topBar
        objectName: "topBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: Units.px(root.logic.action_bar_height)
        color: Theme.primary
        Accessible.role: Accessible.ToolBar
        Accessible.name: "Report"

        // A hairline keeps the bar apart from a white page.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.max(1, Units.px(2))
            color: Theme.primaryDark
        }

        // The picture keeps the bar's look; the button around it is a finger's size.
        BtnBackSkin {
            id: btnBack
            objectName: "BtnBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Units.px(Theme.touchTarget)
            height: Math.max(topBar.height, Units.px(Theme.touchTarget))
            leftPadding: Units.px(Theme.spacing / 2)
            rightPadding: leftPadding
            topPadding: (height - Math.min(topBar.height * 0.7, Units.px(Theme.barButton) * 1.25)) / 2
            bottomPadding: topPadding
            onClicked: root.logic.backButtonHandler()
        }

        Image {
            id: imgLogo
            objectName: "imgLogo"
            anchors.centerIn: parent
            height: topBar.height * 0.46
            width: implicitHeight > 0 ? height * implicitWidth / implicitHeight : 0
            source: Theme.images + "ts_logo.png"
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            Accessible.ignored: true
        }
    }

    Item {
        id: pageArea
        objectName: "pageArea"
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        TavroWebView {
            id: popupTavroWebView
            objectName: "popupTavroWebView"
            _action_bar_height: root.logic.action_bar_height
            url: root.logic.reportUrl
            name: root.logic.reportName
            onDone: root.logic.webViewDoneHandler()
            onFail: root.logic.webViewFailHandler()
        }

        HolderOverlays {
            holder: root.logic
        }
    }

    Connections {
        target: root.logic
        function onStartWebView() { popupTavroWebView.start() }
        function onHideWebView() { popupTavroWebView.hide() }
        function onEndWebView() { popupTavroWebView.End() }
    }
}
