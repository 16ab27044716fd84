pragma ComponentBehavior: Bound
import QtQuick
import Revez.Ui

// The confirm overlay: a sign, the question and the answers "Yes" and "No", reported as
// "yes" and "no". It starts with the red sign; a host that asks a question sets
// `alertState` false for the blue one. When it shows, "No" has the focus: a stray Enter
// never confirms.
PopupConfirmBase {
    id: popup

    property string detail: ""
    readonly property Item imgAlert: body.picture
    // The card, drawn opaque beneath the overlay by its StateOverlay.
    readonly property var solidAreas: body.solidAreas

    signal yes()
    signal no()

    function takeFocus() {
        btnNo.forceActiveFocus()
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
            objectName: "BtnYes"
            text: "Yes"
            onClicked: popup.yes()
        }
        BtnDefaultSkin {
            id: btnNo
            objectName: "BtnNo"
            text: "No"
            fillColor: Theme.secondaryFill
            labelColor: Theme.primaryText
            onClicked: popup.no()
        }
    }
}
