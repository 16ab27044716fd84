pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core as Core

// The overlays every state holder brings, over the whole of its parent: the alert in
// "alert", the empty alert in "empty", the loading overlay in "loading" (or while the
// holder shows it without a state, StateHolder::loadingOverlay). Their close
// buttons reach the holder's closing rules (StateHolder::alertCloseHandler and
// emptyCloseHandler). The screen frame and the lookup selector's panel use it.
Item {
    id: overlays

    required property Core.StateHolder holder
    readonly property PopupAlert popupAlert: alertOverlay.item as PopupAlert
    readonly property PopupAlert popupNoMessage: emptyOverlay.item as PopupAlert
    readonly property LoadingIndicator popupLoading: loadingOverlay.item as LoadingIndicator
    // Whether one of them shows.
    readonly property bool shown: alertOverlay.shown || emptyOverlay.shown || loadingOverlay.shown
    // The loading overlay and nothing else of these.
    readonly property bool onlyLoadingShown: loadingOverlay.shown && !alertOverlay.shown && !emptyOverlay.shown

    anchors.fill: parent

    StateOverlay {
        id: alertOverlay
        logic: overlays.holder
        stateName: StateName.alert
        sourceComponent: PopupAlert {
            objectName: "popupAlert"
            detail: overlays.holder.alert_detail
            close_string: overlays.holder.alert_close_string
            // A success turns the sign blue for good; a later false leaves it so.
            alertState: !overlays.holder.alert_success
            onClose: overlays.holder.alertCloseHandler()
        }
    }
    StateOverlay {
        id: emptyOverlay
        logic: overlays.holder
        stateName: StateName.empty
        sourceComponent: PopupAlert {
            objectName: "popupNoMessage"
            // Nothing found is no error: the neutral sign.
            alertState: false
            detail: overlays.holder.alert_detail
            onClose: overlays.holder.emptyCloseHandler()
        }
    }
    StateOverlay {
        id: loadingOverlay
        logic: overlays.holder
        stateName: StateName.loading
        alsoWhen: overlays.holder.loadingOverlay
        sourceComponent: LoadingIndicator {
            objectName: "popupLoading"
        }
    }
}
