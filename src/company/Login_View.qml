pragma ComponentBehavior: Bound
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
                    rightPadding: Units.px(Theme.spinnerArrowRoom)
                    // While the list is open the back key (Escape on a desktop) closes the
                    // list, not the screen: the key is kept from the app's back shortcut.
                    Keys.onShortcutOverride: (event) => {
                        event.accepted = spiCompanySelection.popup.visible
                                && (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)
                    }
                    Keys.onPressed: (event) => {
                        if (spiCompanySelection.popup.visible
                                && (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)) {
                            event.accepted = true
                            spiCompanySelection.popup.close()
                        }
                    }
                    background: Rectangle {
                        radius: Units.px(Theme.radius)
                        color: Theme.surface
                        border.color: spiCompanySelection.activeFocus || spiCompanySelection.popup.visible
                                      ? Theme.focusRing : Theme.separator
                        border.width: spiCompanySelection.activeFocus
                                      ? Math.max(2, Units.px(Theme.focusRingWidth) * 0.75)
                                      : Math.max(1, Units.px(2))
                    }
                    contentItem: Text {
                        leftPadding: 0
                        text: spiCompanySelection.displayText
                        textFormat: Text.PlainText
                        font: spiCompanySelection.font
                        color: spiCompanySelection.enabled ? Theme.text : Theme.mutedText
                        verticalAlignment: Text.AlignVCenter
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    indicator: Text {
                        x: spiCompanySelection.width - width - Units.px(Theme.spacing)
                        anchors.verticalCenter: parent.verticalCenter
                        text: spiCompanySelection.popup.visible ? "\u25B4" : "\u25BE"
                        color: Theme.primaryText
                        font.pixelSize: Units.px(Theme.textTitle)
                        Accessible.ignored: true
                    }
                    // The list drops from the field, as wide as it, on a rounded card with
                    // a soft shadow; the back key closes it before it leaves the screen.
                    popup: C.Popup {
                        objectName: "companyPopup"
                        y: spiCompanySelection.height + Units.px(Theme.dropGap)
                        width: spiCompanySelection.width
                        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                                                 Units.px(Theme.buttonHeight) * 5.5)
                        padding: Units.px(Theme.dropGap)
                        closePolicy: C.Popup.CloseOnEscape | C.Popup.CloseOnPressOutside
                        contentItem: ListView {
                            objectName: "companyPopupList"
                            clip: true
                            implicitHeight: contentHeight
                            model: spiCompanySelection.popup.visible ? spiCompanySelection.delegateModel : null
                            currentIndex: spiCompanySelection.highlightedIndex
                            boundsBehavior: Flickable.StopAtBounds
                        }
                        background: Item {
                            Rectangle {
                                // The shadow: a blurred-looking darker card just below.
                                anchors.fill: parent
                                anchors.topMargin: Units.px(Theme.cardShadowOffset)
                                anchors.bottomMargin: -Units.px(Theme.dropGap)
                                anchors.leftMargin: -Units.px(Theme.cardShadowOffset / 2)
                                anchors.rightMargin: -Units.px(Theme.cardShadowOffset / 2)
                                radius: Units.px(Theme.radius + Theme.cardShadowOffset / 2)
                                color: Theme.cardShadow
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: Units.px(Theme.radius)
                                color: Theme.surface
                                border.color: Theme.separator
                                border.width: Math.max(1, Units.px(1))
                            }
                        }
                    }
                    delegate: C.ItemDelegate {
                        id: companyRow
                        required property int index
                        required property var modelData
                        width: spiCompanySelection.width - 2 * Units.px(Theme.dropGap)
                        height: Units.px(Theme.buttonHeight)
                        highlighted: spiCompanySelection.highlightedIndex === index
                        leftPadding: Units.px(Theme.spacing)
                        rightPadding: Units.px(Theme.spacing)
                        Accessible.name: modelData
                        // A name cut to one line shows whole on a press and hold.
                        onPressAndHold: (contentItem as CutText).showWhole()
                        background: Rectangle {
                            radius: Units.px(Theme.radius * 0.6)
                            color: companyRow.down ? Theme.pressedRow
                                   : companyRow.highlighted ? Theme.secondaryFill : "transparent"
                        }
                        contentItem: CutText {
                            objectName: "lblCompanyName"
                            holdShows: false
                            text: companyRow.modelData
                            font: spiCompanySelection.font
                            color: Theme.text
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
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
                    // A screen reader's press or toggle, unless the box is out of use.
                    Accessible.onPressAction: if (chkKeep.enabled) {
                        toggle()
                        toggled()
                    }
                    Accessible.onToggleAction: if (chkKeep.enabled) {
                        toggle()
                        toggled()
                    }
                    indicator: Rectangle {
                        objectName: "keepBox"
                        x: chkKeep.leftPadding
                        anchors.verticalCenter: parent.verticalCenter
                        width: Units.px(Theme.checkBox)
                        height: Units.px(Theme.checkBox)
                        radius: Units.px(Theme.checkRadius)
                        color: chkKeep.checked ? Theme.primary : Theme.surface
                        border.color: chkKeep.visualFocus ? Theme.focusRing
                                      : chkKeep.checked ? Theme.primary : Theme.mutedText
                        border.width: Math.max(1, Units.px(Theme.checkStroke))
                        // The tick, drawn as two strokes.
                        Item {
                            anchors.fill: parent
                            visible: chkKeep.checked
                            Rectangle {
                                x: parent.width * 0.20; y: parent.height * 0.50
                                width: parent.width * 0.30; height: Math.max(2, Units.px(Theme.checkTick))
                                radius: height / 2
                                color: Theme.textOnDark
                                rotation: 45
                                transformOrigin: Item.Left
                            }
                            Rectangle {
                                x: parent.width * 0.38; y: parent.height * 0.70
                                width: parent.width * 0.52; height: Math.max(2, Units.px(Theme.checkTick))
                                radius: height / 2
                                color: Theme.textOnDark
                                rotation: -50
                                transformOrigin: Item.Left
                            }
                        }
                    }
                    contentItem: Text {
                        leftPadding: chkKeep.indicator.width + chkKeep.spacing
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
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
