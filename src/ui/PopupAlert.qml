pragma ComponentBehavior: Bound
import QtQuick
import Revez.Ui

// The alert overlay: a sign, the message, the close button and, where the alert has one,
// a second button. It reports "close" and
// leaves its removal to the screen. When it shows, the close button has the focus, so
// Enter or Space closes it.
PopupAlertBase {
    id: popup

    property string detail: ""
    property string close_string: ""
    // A second button beside the close button ("Next document"); none when "".
    property string second_string: ""
    readonly property Item imgAlert: body.picture
    // The card, drawn opaque beneath the overlay by its StateOverlay.
    readonly property var solidAreas: body.solidAreas

    signal close()
    signal second()

    function takeFocus() {
        btnClose.forceActiveFocus()
    }

    anchors.fill: parent
    opacity: Theme.overlayOpacity

    Accessible.role: Accessible.AlertMessage
    Accessible.name: detail

    OverlayCard {
        id: body
        anchors.fill: parent
        detail: popup.detail
        pictureSource: Theme.images + (popup.alertBlue ? "alert_blue.png" : "alert_red.png")

        BtnDefaultSkin {
            id: btnClose
            objectName: "BtnClose"
            text: popup.close_string === "" ? "OK" : popup.close_string
            onClicked: popup.close()
        }
        BtnDefaultSkin {
            objectName: "BtnSecond"
            visible: popup.second_string !== ""
            text: popup.second_string
            onClicked: popup.second()
        }
    }
}
