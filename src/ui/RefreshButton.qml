pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core as Core

// The setting panel's "Refresh" of a list screen: the list fetched again in place, as a
// pull past its top does, for those who cannot drag (a screen reader).
BtnDefaultSkin {
    id: button

    required property Core.ListScreen logic

    objectName: "BtnRefresh"
    width: parent ? parent.width : implicitWidth
    text: "Refresh"
    onClicked: button.logic.refreshButtonHandler()
}
