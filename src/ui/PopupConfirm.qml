import QtQuick
import Revez.Core
import Revez.Ui

// The confirm overlay: a sign, the question and the answers "Yes" and "No", reported as
// "yes" and "no".
PopupConfirmBase {
    id: popup

    property string detail: ""
    readonly property Item imgAlert: body.picture

    signal yes()
    signal no()

    anchors.fill: parent
    opacity: Theme.overlayOpacity

    Accessible.role: Accessible.AlertMessage
    Accessible.name: detail

    OverlayCard {
        id: body
        anchors.fill: parent
        detail: popup.detail
        pictureSource: Theme.images + "alert_red.png"

        BtnDefaultSkin {
            objectName: "BtnYes"
            x: body.buttonX(0, 2)
            width: body.buttonWidth(2)
            text: "Yes"
            onClicked: popup.yes()
        }
        BtnDefaultSkin {
            objectName: "BtnNo"
            x: body.buttonX(1, 2)
            width: body.buttonWidth(2)
            text: "No"
            fillColor: Theme.secondaryFill
            labelColor: Theme.primary
            onClicked: popup.no()
        }
    }
}
