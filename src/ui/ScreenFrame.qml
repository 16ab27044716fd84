import QtQuick
import Revez.Core
import Revez.Core as Core

// The frame every screen's face stands on. Top to bottom: the action bar, the main area
// (GrpMain, which takes the face's content), the setting panel sliding in from the right
// over the main area, and the overlays that the screen's states bring. The face binds
// to its logic and forwards taps; every decision stays in the logic.
//
// A face adds overlays for states of its own through `overlays`:
//
//     overlays: [
//         StateOverlay {
//             logic: frame.logic
//             stateName: "wFDetail"
//             sourceComponent: PopupWFDetail { onClose: frame.logic.popupCloseHandler() }
//         }
//     ]
//
// They lie above the content, the bar and the panel, and below the frame's own overlays:
// the alert ("alert"), the empty alert ("empty"), the confirm step ("confirm", the logic's
// askToConfirm), the logout question ("logout") and the loading overlay ("loading").
Item {
    id: frame

    required property Core.Screen logic

    property string title: logic.title
    property bool back_show: true
    property bool setting_show: true
    property bool actionBar_show: true
    // Lines of the signed-in context shown in the setting panel, first line in bold.
    property var settingLabels: logic.settingLabels
    property bool logoutVisible: true
    property string logoutQuestion: logic.logoutQuestion

    default property alias content: grpMain.data
    property alias overlays: faceOverlays.data

    readonly property alias actionBar: actionBar
    readonly property alias mainArea: grpMain
    readonly property alias settingPanel: settingPanel
    readonly property PopupAlert popupAlert: holderOverlays.popupAlert
    readonly property PopupAlert popupNoMessage: holderOverlays.popupNoMessage
    readonly property PopupConfirm popupConfirm: logoutOverlay.item as PopupConfirm
    readonly property PopupConfirm popupConfirmAction: confirmOverlay.item as PopupConfirm
    readonly property LoadingIndicator popupLoading: holderOverlays.popupLoading

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Item {
        id: grpMain
        objectName: "GrpMain"
        anchors.top: actionBar.visible ? actionBar.bottom : parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    // While the panel is open a finger moving over the main area closes it.
    MoveCatcher {
        id: mainAreaCatcher
        objectName: "mainAreaCatcher"
        anchors.fill: grpMain
        visible: frame.logic.panelOpen
        onMoved: frame.logic.mainAreaMoveHandler()
    }

    SlidingPanel {
        id: settingPanel
        objectName: "settingPanel"
        area: grpMain
        width: Math.min(frame.width * 0.7, Units.px(460))
        Accessible.name: "Settings"

        Column {
            id: panelContent
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Units.px(Theme.margin)
            spacing: Units.px(Theme.spacing)

            Repeater {
                model: frame.settingLabels
                delegate: Text {
                    required property int index
                    required property string modelData
                    objectName: "lblSetting" + index
                    width: parent ? parent.width : 0
                    text: modelData
                    color: index === 0 ? Theme.text : Theme.mutedText
                    font.family: index === 0 ? Theme.titleFont : Theme.bodyFont
                    font.bold: index === 0
                    font.pixelSize: Units.px(index === 0 ? Theme.textTitle : Theme.textBody)
                    wrapMode: Text.Wrap
                }
            }

            Item {
                width: 1
                height: Units.px(Theme.spacing)
            }

            BtnDefaultSkin {
                id: btnLogout
                objectName: "BtnLogout"
                visible: frame.logoutVisible
                width: panelContent.width
                text: "Logout"
                fillColor: Theme.accent
                onClicked: frame.logic.logoutButtonHandler()
            }
        }
    }

    ActionBarView {
        id: actionBar
        objectName: "actionBar"
        visible: frame.actionBar_show
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: frame.title
        back_show: frame.back_show
        setting_show: frame.setting_show
        _action_bar_height: frame.logic.action_bar_height
        setState: frame.logic.state
        onBack: frame.logic.backButtonHandler()
        onSetting: frame.logic.settingButtonHandler()
    }

    Item {
        id: faceOverlays
        anchors.fill: parent
    }

    HolderOverlays {
        id: holderOverlays
        holder: frame.logic
    }
    // The confirm step of the logic (askToConfirm), for any screen that asks.
    StateOverlay {
        id: confirmOverlay
        logic: frame.logic
        stateName: "confirm"
        sourceComponent: PopupConfirm {
            objectName: "popupConfirmAction"
            detail: frame.logic.confirm_detail
            onYes: frame.logic.confirmYesHandler()
            onNo: frame.logic.confirmNoHandler()
        }
    }
    StateOverlay {
        id: logoutOverlay
        logic: frame.logic
        stateName: "logout"
        sourceComponent: PopupConfirm {
            objectName: "popupConfirm"
            detail: frame.logoutQuestion
            onYes: frame.logic.logoutYesHandler()
            onNo: frame.logic.logoutNoHandler()
        }
    }
    PanelDriver {
        logic: frame.logic
        panel: settingPanel
        sized: frame
    }
}
