pragma ComponentBehavior: Bound
import QtQuick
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

        // The form scrolls on a short screen (landscape, a small phone, the soft keyboard
        // up): a hint at the edge says there is more, and the field or button that takes
        // the focus is brought into view.
        FormFlickable {
            id: flick
            objectName: "loginFlick"
            anchors.fill: parent
            contentHeight: form.height + Units.px(Theme.margin) * 4

            Column {
                id: form
                objectName: "loginForm"
                x: (flick.width - width) / 2
                y: Units.px(Theme.margin) * 2
                width: Math.min(flick.width - Units.px(Theme.margin) * 2, Units.px(Theme.formWidth))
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
                FormComboBox {
                    id: spiCompanySelection
                    objectName: "SpiCompanySelection"
                    popupObjectName: "companyPopup"
                    listObjectName: "companyPopupList"
                    itemObjectName: "lblCompanyName"
                    width: parent.width
                    model: root.logic.companyNames
                    currentIndex: root.logic.spiCompanySelection
                    enabled: root.logic.hasCompanies
                    Accessible.name: "Company"
                    onActivated: (index) => root.logic.spiCompanySelectionChangeHandler(index)
                    Keys.onReturnPressed: txtUsername.forceActiveFocus()
                    Keys.onEnterPressed: txtUsername.forceActiveFocus()
                }
                Text {
                    id: lblNoCompany
                    objectName: "lblNoCompany"
                    visible: !root.logic.hasCompanies
                    width: parent.width
                    text: root.logic.noCompanyText
                    textFormat: Text.PlainText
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

                FormCheckBox {
                    id: chkKeep
                    objectName: "ChkKeep"
                    indicatorObjectName: "keepBox"
                    width: parent.width
                    checked: root.logic.chkKeep
                    onToggled: root.logic.chkKeep = checked
                    text: root.logic.keepText
                    Accessible.name: "Remember me"
                }

                BtnDefaultSkin {
                    id: btnLogin
                    objectName: "BtnLogin"
                    width: parent.width
                    text: root.logic.loginText
                    enabled: root.logic.loginEnabled
                    Accessible.name: "Login"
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
