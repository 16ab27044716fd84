import QtQuick
import Revez.Core
import Revez.Ui

// The alert overlay: a sign, the message and one close button. It reports "close" and
// leaves its removal to the screen.
PopupAlertBase {
    id: popup

    property string detail: ""
    property string close_string: ""
    readonly property Item imgAlert: body.picture

    signal close()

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
            width: Math.min(body.rowWidth, Math.max(implicitWidth, body.buttonWidth(1)))
            x: (body.rowWidth - width) / 2
            text: popup.close_string === "" ? "OK" : popup.close_string
            onClicked: popup.close()
        }
    }
}
