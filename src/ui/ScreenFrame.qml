pragma ComponentBehavior: Bound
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
//             stateName: "confirm"
//             sourceComponent: PopupConfirm {
//                 detail: frame.logic.confirm_detail
//                 onYes: frame.logic.confirmYesHandler()
//                 onNo: frame.logic.confirmNoHandler()
//             }
//         }
//     ]
//
// They lie above the content, the bar and the panel, and below the frame's own overlays:
// the alert ("alert"), the empty alert ("empty"), the confirm step ("confirm", the logic's
// askToConfirm), the logout question ("logout") and the loading overlay ("loading").
// StateOverlay makes each in the face's own context, so a face keeps
// `pragma ComponentBehavior: Bound`.
//
// The sliding panel holds the signed-in context and the logout button unless the face
// gives a panel of its own (`panel`, as the company editor does).
// While any overlay shows, everything beneath it is covered (PageCover): it still shows
// faintly, but takes no focus, keys or accessibility actions. While the panel is open the
// main area is covered the same way, under a dimmed backdrop that closes the panel.
//
// While the face is `arriving` (sliding or fading in on a screen stack) no overlay is drawn
// and the page is not covered: a faint page under a faint overlay would be drawn through
// twice, and the first such frame is slow to prepare. Whatever overlay the state brings
// shows once the face has arrived; till then the page beneath takes nothing.
Item {
    id: frame

    required property Core.Screen logic

    property string title: logic.title
    property bool back_show: true
    property bool setting_show: true
    property bool actionBar_show: true
    // Lines of the signed-in context shown in the setting panel, first line in bold.
    property var settingLabels: logic.settingLabels
    property bool logoutVisible: logic.logoutShown
    property string logoutQuestion: logic.logoutQuestion
    // The sliding panel: its control name, its accessible name, its width and colour.
    property string panelName: "settingPanel"
    property string panelTitle: "Settings"
    property real panelWidth: Math.min(frame.width * Theme.settingPanelShare, Units.px(Theme.settingPanelWidth))
    property color panelColor: Theme.surface
    // The main area stands in a centred column no wider than this (0: the full width).
    property real contentMaxWidth: Units.px(Theme.columnWidth)
    // States whose overlay the setting button closes, to what the button says then: the
    // bar stays in reach above such an overlay (one that sets `coversPage: false` and
    // leaves the bar's height free) and wears its closing look.
    property var closeStates: ({})
    // A second sliding panel, by the state that opens it (the PanelDriver's statePanels).
    property alias statePanels: driver.statePanels

    default property alias content: grpMain.data
    property alias overlays: faceOverlays.data
    // A panel of the face's own in place of the setting panel's labels and logout button.
    property alias panel: ownPanel.data
    // Controls of the face's own in the setting panel, between its labels and the logout
    // button (a switch, a refresh for a screen reader); each as wide as the panel's column.
    property alias panelActions: panelActionsColumn.data
    // Set by the screen stack while the face slides or fades in.
    property bool arriving: false

    readonly property alias actionBar: actionBar
    // Where the face's content stands (the column below the bar).
    readonly property alias mainArea: mainCover
    readonly property alias settingPanel: settingPanel
    readonly property PopupAlert popupAlert: holderOverlays.popupAlert
    readonly property PopupAlert popupNoMessage: holderOverlays.popupNoMessage
    readonly property PopupConfirm popupConfirm: logoutOverlay.item as PopupConfirm
    readonly property PopupConfirm popupConfirmAction: confirmOverlay.item as PopupConfirm
    readonly property LoadingIndicator popupLoading: holderOverlays.popupLoading
    // Whether an overlay (the frame's or the face's) shows over the screen.
    readonly property bool overlayShown: overlayDue && !arriving
    // Whether the state brings one, shown or still waiting for the face's arrival.
    readonly property bool overlayDue: holderOverlays.shown || confirmOverlay.shown || logoutOverlay.shown
                                       || faceOverlayShown
    readonly property bool faceOverlayShown: {
        const own = faceOverlays.children
        for (let i = 0; i < own.length; ++i) {
            // A panel covers the main area only; a Repeater only makes the overlays; an
            // overlay under a live bar covers what it covers itself.
            if (own[i].slidingPanel === true || own[i] instanceof Repeater || own[i].coversPage === false)
                continue
            if (own[i].shown === true || (own[i].shown === undefined && own[i].visible))
                return true
        }
        return false
    }
    // How far the open panel (the setting panel or a face's own) has slid in.
    readonly property real panelOpenness: driver.moving ? driver.moving.openness : settingPanel.openness

    PageCover {
        id: pageCover
        objectName: "pageCover"
        anchors.fill: parent
        covered: frame.overlayShown
        // An overlay waiting for the arrival: the page must not take what is meant for it.
        enabled: !(frame.arriving && frame.overlayDue)
        // A wait's spinner alone: the page beneath shows only faintly, for a moment, so its
        // picture is drawn at a third of the page's size (on a phone of three pixels to a
        // point, one to a point: a ninth of the memory).
        pictureScale: holderOverlays.onlyLoadingShown && !confirmOverlay.shown && !logoutOverlay.shown
                      && !frame.faceOverlayShown ? 1 / 3 : 1

        Rectangle {
            anchors.fill: parent
            color: Theme.background
        }

        PageCover {
            id: mainCover
            objectName: "mainCover"
            // By the face's wish, not the bar's visibility, which a covered page loses.
            anchors.top: keptLine.visible ? keptLine.bottom
                                          : frame.actionBar_show ? actionBar.bottom : parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: frame.contentMaxWidth > 0 ? Math.min(parent.width, frame.contentMaxWidth) : parent.width
            covered: frame.panelOpenness > 0

            Item {
                id: grpMain
                objectName: "GrpMain"
                anchors.fill: parent
            }
        }

        // Beside the open panel the page is dimmed; a finger moving over it closes the
        // panel, and so does the first tap on it, on every screen alike.
        Rectangle {
            objectName: "panelBackdrop"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: mainCover.top
            anchors.bottom: parent.bottom
            color: Theme.scrim
            opacity: Theme.backdropOpacity * frame.panelOpenness
            visible: frame.panelOpenness > 0
        }
        MoveCatcher {
            id: mainAreaCatcher
            objectName: "mainAreaCatcher"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: mainCover.top
            anchors.bottom: parent.bottom
            visible: frame.logic.panelOpen
            onMoved: frame.logic.mainAreaMoveHandler()
            // The first tap closes it, also while it slides in: the page beneath is never
            // live under the backdrop, and no tap there is lost.
            onTapped: frame.logic.settingButtonHandler()
        }

        SlidingPanel {
            id: settingPanel
            objectName: frame.panelName
            area: mainCover
            width: frame.panelWidth
            color: frame.panelColor
            Accessible.name: frame.panelTitle

            Item {
                id: ownPanel
                anchors.fill: parent
            }
            Column {
                id: panelContent
                visible: ownPanel.children.length === 0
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
                        textFormat: Text.PlainText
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

                Column {
                    id: panelActionsColumn
                    objectName: "panelActions"
                    width: panelContent.width
                    spacing: Units.px(Theme.spacing)
                }

                BtnDefaultSkin {
                    objectName: "BtnAppLock"
                    visible: ModelLocator.appLock !== null
                    width: panelContent.width
                    text: "App lock"
                    fillColor: Theme.secondaryFill
                    onClicked: {
                        frame.logic.settingButtonHandler()
                        ModelLocator.appLock.openSetup()
                    }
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

                AppearanceChoice {
                    objectName: "GrpAppearance"
                    width: panelContent.width
                }
            }
        }

        // Kept rows' age, or that the device is offline, between the bar and the content.
        KeptLine {
            id: keptLine
            objectName: "keptLine"
            logic: frame.logic
            anchors.top: frame.actionBar_show ? actionBar.bottom : parent.top
            anchors.left: parent.left
            anchors.right: parent.right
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
            // While any panel is open the bar wears its "setting" look, the way out of it;
            // so it does over an overlay that its setting button closes.
            readonly property string closing: frame.closeStates[frame.logic.state] ?? ""
            setState: frame.logic.panelOpen || closing !== "" ? StateName.setting : frame.logic.state
            closeLabel: frame.logic.panelOpen || closing === "" ? "Close " + frame.panelTitle.toLowerCase() : closing
            onBack: frame.logic.backButtonHandler()
            onSetting: frame.logic.settingButtonHandler()
        }
    }

    Item {
        id: faceOverlays
        anchors.fill: parent
        visible: !frame.arriving
    }

    HolderOverlays {
        id: holderOverlays
        holder: frame.logic
        visible: !frame.arriving
    }
    // The confirm step of the logic (askToConfirm), for any screen that asks.
    StateOverlay {
        id: confirmOverlay
        logic: frame.logic
        stateName: StateName.confirm
        visible: shown && !frame.arriving
        sourceComponent: PopupConfirm {
            objectName: "popupConfirmAction"
            // A question, not an error: the neutral sign.
            alertState: false
            detail: frame.logic.confirm_detail
            onYes: frame.logic.confirmYesHandler()
            onNo: frame.logic.confirmNoHandler()
        }
    }
    StateOverlay {
        id: logoutOverlay
        logic: frame.logic
        stateName: StateName.logout
        visible: shown && !frame.arriving
        sourceComponent: PopupConfirm {
            objectName: "popupConfirm"
            // A question, not an error: the neutral sign.
            alertState: false
            detail: frame.logoutQuestion
            onYes: frame.logic.logoutYesHandler()
            onNo: frame.logic.logoutNoHandler()
        }
    }
    PanelDriver {
        id: driver
        logic: frame.logic
        panel: settingPanel
        sized: frame
    }
}
