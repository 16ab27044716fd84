pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Core as Core

// The app's lock, over everything: the PIN, Unlock, the device's check where it has one,
// and Forgot PIN (asked again before
// it signs out of every remembered sign-in). What the lock says comes from the logic:
// a wrong PIN, the wait after too many. The window hides what lies beneath while it
// shows, so a screen reader reaches only these controls.
Rectangle {
    id: lockView

    required property Core.AppLock lock
    property bool _askingForgot: false

    objectName: "appLockView"
    color: Theme.background
    Accessible.role: Accessible.Dialog
    Accessible.name: "App lock"

    function _unlock() {
        if (!lockView.lock.busy)
            lockView.lock.unlock(txtPin.text)
    }

    Connections {
        target: lockView.lock
        function onFinished() { txtPin.text = "" }
    }
    onVisibleChanged: if (visible) txtPin.forceActiveFocus()

    // Taps go nowhere beneath.
    MouseArea {
        anchors.fill: parent
    }

    Column {
        id: content
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Units.px(Theme.margin), Units.px(Theme.formWidth))
        spacing: Units.px(Theme.spacing)

        Text {
            objectName: "lblLockTitle"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: content.width
            text: lockView._askingForgot ? "Forgot PIN" : "Enter your PIN"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.text
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textTitle)
        }

        FormTextField {
            id: txtPin
            objectName: "txtPin"
            visible: !lockView._askingForgot
            width: content.width
            placeholderText: "PIN"
            echoMode: TextInput.Password
            inputMethodHints: Qt.ImhDigitsOnly
            maximumLength: lockView.lock.maxDigits
            enabled: !lockView.lock.busy
            onAccepted: lockView._unlock()
        }

        Text {
            objectName: "lblLockMessage"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: content.width
            visible: text !== ""
            text: lockView._askingForgot
                  ? "This signs you out of every remembered sign-in and clears the app's cache. Your company profiles stay."
                  : lockView.lock.message
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: lockView._askingForgot ? Theme.text : Theme.error
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textBody)
        }

        Text {
            objectName: "lblLockBusy"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            width: content.width
            visible: lockView.lock.busy
            text: "Checking…"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textBody)
        }

        ButtonRow {
            width: content.width
            visible: !lockView._askingForgot
            BtnDefaultSkin {
                objectName: "BtnUnlock"
                text: "Unlock"
                enabled: !lockView.lock.busy
                onClicked: lockView._unlock()
            }
            BtnDefaultSkin {
                objectName: "BtnDeviceUnlock"
                visible: lockView.lock.deviceCheckOffered
                text: "Use fingerprint"
                enabled: !lockView.lock.busy
                onClicked: lockView.lock.unlockWithDevice()
            }
            BtnDefaultSkin {
                objectName: "BtnForgotPin"
                text: "Forgot PIN"
                fillColor: Theme.secondaryFill
                enabled: !lockView.lock.busy
                onClicked: lockView._askingForgot = true
            }
        }

        ButtonRow {
            width: content.width
            visible: lockView._askingForgot
            BtnDefaultSkin {
                objectName: "BtnForgotYes"
                text: "Sign out and clear"
                fillColor: Theme.accent
                onClicked: {
                    lockView._askingForgot = false
                    lockView.lock.forgotPin()
                }
            }
            BtnDefaultSkin {
                objectName: "BtnForgotNo"
                text: "Cancel"
                fillColor: Theme.secondaryFill
                onClicked: lockView._askingForgot = false
            }
        }
    }
}
