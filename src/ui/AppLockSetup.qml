pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Core as Core

// The lock's settings ("App lock" in the setting panel), over every screen: a PIN typed
// twice to set it; with one set, the current PIN to change or remove it; and how long the
// app may stay in the background before it asks again.
Rectangle {
    id: setup

    required property Core.AppLock lock
    property int _lastStep: 0 // 1 set or change, 2 remove

    objectName: "appLockSetup"
    color: Theme.background
    Accessible.role: Accessible.Dialog
    Accessible.name: "App lock"

    Connections {
        target: setup.lock
        function onFinished(ok: bool) {
            txtCurrentPin.text = ""
            if (ok) {
                txtNewPin.text = ""
                txtNewPinAgain.text = ""
            }
        }
    }

    MouseArea {
        anchors.fill: parent
    }

    FormFlickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.height + 2 * Units.px(Theme.margin)

        Column {
            id: content
            x: (flick.width - width) / 2
            y: Units.px(Theme.margin)
            width: Math.min(flick.width - 2 * Units.px(Theme.margin), Units.px(Theme.formWidth))
            spacing: Units.px(Theme.spacing)

            Text {
                width: content.width
                text: "App lock"
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.titleFont
                font.bold: true
                font.pixelSize: Units.px(Theme.textTitle)
            }
            Text {
                objectName: "lblLockState"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: content.width
                text: (setup.lock.enabled ? "The app asks for its PIN." : "No PIN is set.") + " A PIN is 4 to 8 digits."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.mutedText
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textBody)
            }

            FormTextField {
                id: txtCurrentPin
                objectName: "txtCurrentPin"
                visible: setup.lock.enabled
                width: content.width
                placeholderText: "Current PIN"
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: setup.lock.maxDigits
            }
            FormTextField {
                id: txtNewPin
                objectName: "txtNewPin"
                width: content.width
                placeholderText: "New PIN"
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: setup.lock.maxDigits
            }
            FormTextField {
                id: txtNewPinAgain
                objectName: "txtNewPinAgain"
                width: content.width
                placeholderText: "New PIN again"
                echoMode: TextInput.Password
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: setup.lock.maxDigits
            }

            Text {
                objectName: "lblSetupMessage"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: content.width
                visible: text !== ""
                text: setup.lock.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.error
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textBody)
            }
            Text {
                objectName: "lblLockBusy"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: content.width
                visible: setup.lock.busy
                text: "Checking…"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: Theme.mutedText
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textBody)
            }

            ButtonRow {
                width: content.width
                BtnDefaultSkin {
                    objectName: "BtnSetPin"
                    text: setup.lock.enabled ? "Change PIN" : "Set PIN"
                    enabled: !setup.lock.busy
                    onClicked: setup.lock.changePin(txtCurrentPin.text, txtNewPin.text,
                                                    txtNewPinAgain.text)
                }
                BtnDefaultSkin {
                    objectName: "BtnRemovePin"
                    visible: setup.lock.enabled
                    text: "Remove PIN"
                    fillColor: Theme.accent
                    enabled: !setup.lock.busy
                    onClicked: setup.lock.removePin(txtCurrentPin.text)
                }
            }

            Text {
                width: content.width
                text: "Lock after"
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.titleFont
                font.bold: true
                font.pixelSize: Units.px(Theme.textBody)
            }
            ButtonRow {
                width: content.width
                Repeater {
                    model: [{ minutes: 0, label: "Immediately" }, { minutes: 1, label: "1 minute" },
                            { minutes: 5, label: "5 minutes" }, { minutes: 15, label: "15 minutes" }]
                    delegate: BtnDefaultSkin {
                        required property var modelData
                        objectName: "BtnLockAfter" + modelData.minutes
                        text: modelData.label
                        // The wait chosen is the one read out as checked; a tap chooses, and
                        // the logic's choice alone checks it.
                        readonly property bool chosen: setup.lock.lockAfterMinutes === modelData.minutes
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        fillColor: chosen ? Theme.primary : Theme.secondaryFill
                        onClicked: setup.lock.setLockAfterMinutes(modelData.minutes)
                    }
                }
            }

            BtnDefaultSkin {
                objectName: "BtnCloseLockSetup"
                width: content.width
                text: "Close"
                fillColor: Theme.secondaryFill
                onClicked: setup.lock.closeSetup()
            }
        }
    }
}
