import QtQuick
import QtQuick.Controls as C
import QtQuick.Templates as T
import Revez.Core
import Revez.Ui
import Revez.Company as Logic

// The sign-in form: company spinner, user name, password, keep box and login button,
// under the action bar, with the context in the setting panel. Every field is bound to
// the logic both ways and every tap goes to it.
Item {
    id: root

    required property Logic.Login_View logic

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        back_show: true
        setting_show: true
        settingLabels: root.logic.settingLabels
        logoutVisible: false

        Flickable {
            id: flick
            anchors.fill: parent
            contentHeight: form.height + Units.px(Theme.margin) * 2
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: form
                objectName: "loginForm"
                x: (flick.width - width) / 2
                y: Units.px(Theme.margin) * 2
                width: Math.min(flick.width - Units.px(Theme.margin) * 2, Units.px(640))
                spacing: Units.px(Theme.spacing)
                // The whole form is out of use while the setting panel is open.
                enabled: root.logic.listEnabled

                Text {
                    width: parent.width
                    text: "Company"
                    color: Theme.mutedText
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textSmall)
                    Accessible.ignored: true
                }
                C.ComboBox {
                    id: spiCompanySelection
                    objectName: "SpiCompanySelection"
                    width: parent.width
                    height: Units.px(Theme.buttonHeight)
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textBody)
                    model: root.logic.companyNames
                    currentIndex: root.logic.spiCompanySelection
                    enabled: root.logic.hasCompanies
                    Accessible.name: "Company"
                    Accessible.onPressAction: if (enabled) popup.open()
                    onActivated: (index) => root.logic.spiCompanySelectionChangeHandler(index)
                    Keys.onReturnPressed: txtUsername.forceActiveFocus()
                    Keys.onEnterPressed: txtUsername.forceActiveFocus()
                    leftPadding: Units.px(Theme.spacing)
                    rightPadding: Units.px(56)
                    background: Rectangle {
                        radius: Units.px(Theme.radius)
                        color: Theme.surface
                        border.color: spiCompanySelection.activeFocus ? Theme.primary : Theme.separator
                        border.width: Math.max(1, Units.px(2))
                    }
                    contentItem: Text {
                        leftPadding: 0
                        text: spiCompanySelection.displayText
                        font: spiCompanySelection.font
                        color: spiCompanySelection.enabled ? Theme.text : Theme.mutedText
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    indicator: Text {
                        x: spiCompanySelection.width - width - Units.px(Theme.spacing)
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u25BE"
                        color: Theme.primary
                        font.pixelSize: Units.px(Theme.textTitle)
                    }
                    delegate: C.ItemDelegate {
                        required property int index
                        required property var modelData
                        width: spiCompanySelection.width
                        height: Units.px(Theme.buttonHeight)
                        highlighted: spiCompanySelection.highlightedIndex === index
                        contentItem: Text {
                            text: modelData
                            font: spiCompanySelection.font
                            color: Theme.text
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }
                }
                Text {
                    id: lblNoCompany
                    objectName: "lblNoCompany"
                    visible: !root.logic.hasCompanies
                    width: parent.width
                    text: root.logic.noCompanyText
                    color: Theme.error
                    font.family: Theme.bodyFont
                    font.pixelSize: Units.px(Theme.textBody)
                    wrapMode: Text.Wrap
                }

                FormTextField {
                    id: txtUsername
                    objectName: "txtUsername"
                    width: parent.width
                    placeholderText: "Username"
                    accessibleName: "Username"
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    text: root.logic.usernameShown
                    onTextEdited: root.logic.txtUsername = text
                    Keys.onReturnPressed: txtPassword.forceActiveFocus()
                    Keys.onEnterPressed: txtPassword.forceActiveFocus()
                }
                FormTextField {
                    id: txtPassword
                    objectName: "txtPassword"
                    width: parent.width
                    placeholderText: "Password"
                    accessibleName: "Password"
                    echoMode: TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    text: root.logic.passwordShown
                    onTextEdited: root.logic.txtPassword = text
                    // Enter moves on to the button; it does not sign in.
                    Keys.onReturnPressed: btnLogin.forceActiveFocus()
                    Keys.onEnterPressed: btnLogin.forceActiveFocus()
                }

                T.CheckBox {
                    id: chkKeep
                    objectName: "ChkKeep"
                    width: parent.width
                    height: Units.px(Theme.buttonHeight)
                    checked: root.logic.chkKeep
                    onToggled: root.logic.chkKeep = checked
                    text: root.logic.keepText
                    spacing: Units.px(Theme.spacing)
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: "Remember me"
                    Accessible.checkable: true
                    Accessible.checked: checked
                    Accessible.onPressAction: {
                        toggle()
                        toggled()
                    }
                    Accessible.onToggleAction: {
                        toggle()
                        toggled()
                    }
                    indicator: Rectangle {
                        objectName: "keepBox"
                        x: chkKeep.leftPadding
                        anchors.verticalCenter: parent.verticalCenter
                        width: Units.px(44)
                        height: Units.px(44)
                        radius: Units.px(8)
                        color: chkKeep.checked ? Theme.primary : Theme.surface
                        border.color: chkKeep.checked ? Theme.primary : Theme.mutedText
                        border.width: Math.max(1, Units.px(3))
                        // The tick, drawn as two strokes.
                        Item {
                            anchors.fill: parent
                            visible: chkKeep.checked
                            Rectangle {
                                x: parent.width * 0.20; y: parent.height * 0.50
                                width: parent.width * 0.30; height: Math.max(2, Units.px(5))
                                radius: height / 2
                                color: Theme.textOnDark
                                rotation: 45
                                transformOrigin: Item.Left
                            }
                            Rectangle {
                                x: parent.width * 0.38; y: parent.height * 0.70
                                width: parent.width * 0.52; height: Math.max(2, Units.px(5))
                                radius: height / 2
                                color: Theme.textOnDark
                                rotation: -50
                                transformOrigin: Item.Left
                            }
                        }
                    }
                    contentItem: Text {
                        leftPadding: chkKeep.indicator.width + chkKeep.spacing
                        text: chkKeep.text
                        color: Theme.text
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textBody)
                        verticalAlignment: Text.AlignVCenter
                    }
                }

                BtnDefaultSkin {
                    id: btnLogin
                    objectName: "BtnLogin"
                    width: parent.width
                    text: root.logic.loginText
                    enabled: root.logic.loginEnabled
                    Accessible.name: "Login"
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.logic.loginButtonClickHandler()
                }
            }
        }
    }

    // A selection the user made breaks the index binding: follow the logic again.
    Connections {
        target: root.logic
        function onSpiCompanySelectionChanged() {
            spiCompanySelection.currentIndex = root.logic.spiCompanySelection
        }
    }
}
