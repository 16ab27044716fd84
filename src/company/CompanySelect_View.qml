import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Company as Logic

// The user's home: the list of company profiles under the app's bar, and the profile
// editor that slides in from the right. All decisions are the logic's.
Item {
    id: root

    required property Logic.CompanySelect_View logic

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ActionBarView {
        id: topBar
        objectName: "topBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: root.logic.titleText
        back_show: false
        setting_show: true
        _action_bar_height: root.logic.action_bar_height
        setState: root.logic.state
        onSetting: root.logic.settingButtonHandler()
    }

    Item {
        id: grpMain
        objectName: "GrpMain"
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ListView {
            id: lstCompanyList
            objectName: "LstCompanyList"
            anchors.fill: parent
            enabled: root.logic.listEnabled
            clip: true
            model: root.logic.profileRows
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: "Companies"
            delegate: CompanyListingRenderer {
                onClicked: root.logic.companyListClickHandler(index)
            }
        }

        // With no profile yet, the page says how to add one (or why none can be shown).
        Column {
            visible: root.logic.profileCount === 0 && !root.logic.panelOpen
                     && root.logic.emptyListText !== ""
            anchors.centerIn: parent
            width: parent.width * 0.8
            spacing: Units.px(Theme.spacing)
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: Theme.images + "IconFolder.png"
                width: Units.px(140)
                height: Units.px(140)
                fillMode: Image.PreserveAspectFit
                opacity: 0.5
                mipmap: true
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.logic.emptyListText
                color: Theme.mutedText
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textBody)
            }
            BtnDefaultSkin {
                objectName: "BtnTryAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.logic.locked
                text: root.logic.tryAgainText
                onClicked: root.logic.tryAgainButtonClickHandler()
            }
        }

        // While the editor is open a finger moving over the list closes it.
        MoveCatcher {
            objectName: "mainAreaCatcher"
            anchors.fill: parent
            visible: root.logic.panelOpen
            onMoved: root.logic.mainAreaMoveHandler()
        }
    }

    SlidingPanel {
        id: editor
        objectName: "grpEditor"
        area: grpMain
        width: Math.min(root.width * 0.88, Units.px(680))
        color: Theme.background
        Accessible.name: "Company profile"

        Column {
            id: form
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Units.px(Theme.margin)
            spacing: Units.px(Theme.spacing)

            Text {
                text: root.logic.editorTitle
                color: Theme.text
                font.family: Theme.titleFont
                font.bold: true
                font.pixelSize: Units.px(Theme.textTitle)
            }
            FormTextField {
                id: txtCompanyName
                objectName: "txtCompanyName"
                width: parent.width
                placeholderText: "Company name"
                accessibleName: "Company name"
                text: root.logic.txtCompanyName
                onTextEdited: root.logic.txtCompanyName = text
                Keys.onReturnPressed: txtServerAddress.forceActiveFocus()
                Keys.onEnterPressed: txtServerAddress.forceActiveFocus()
            }
            FormTextField {
                id: txtServerAddress
                objectName: "txtServerAddress"
                width: parent.width
                placeholderText: "Server address"
                accessibleName: "Server address"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                text: root.logic.txtServerAddress
                onTextEdited: root.logic.txtServerAddress = text
                Keys.onReturnPressed: txtCustId.forceActiveFocus()
                Keys.onEnterPressed: txtCustId.forceActiveFocus()
            }
            FormTextField {
                id: txtCustId
                objectName: "txtCustId"
                width: parent.width
                placeholderText: "Customer ID"
                accessibleName: "Customer ID"
                echoMode: root.logic.custIdMasked ? TextInput.Password : TextInput.Normal
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                text: root.logic.txtCustId
                onTextEdited: root.logic.txtCustId = text
                Keys.onReturnPressed: btnSave.forceActiveFocus()
                Keys.onEnterPressed: btnSave.forceActiveFocus()
            }
            Row {
                id: buttons
                width: parent.width
                spacing: Units.px(Theme.spacing)
                readonly property int count: root.logic.editButtonsVisible ? 3 : 1
                readonly property real buttonWidth: (width - spacing * (count - 1)) / count

                BtnDefaultSkin {
                    id: btnNew
                    objectName: "BtnNew"
                    visible: root.logic.editButtonsVisible
                    width: buttons.buttonWidth
                    text: "New"
                    fillColor: Theme.secondaryFill
                    labelColor: Theme.primary
                    onClicked: root.logic.newButtonClickHandler()
                }
                BtnDefaultSkin {
                    id: btnSave
                    objectName: "BtnSave"
                    width: buttons.buttonWidth
                    text: "Save"
                    onClicked: root.logic.saveButtonClickHandler()
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                }
                BtnDefaultSkin {
                    id: btnDelete
                    objectName: "BtnDelete"
                    visible: root.logic.editButtonsVisible
                    width: buttons.buttonWidth
                    text: "Delete"
                    fillColor: Theme.error
                    onClicked: root.logic.deleteButtonClickHandler()
                }
            }
            Text {
                topPadding: Units.px(Theme.spacing)
                visible: root.logic.profileCount > 0
                text: "Saved companies"
                color: Theme.mutedText
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textSmall)
            }
        }

        ListView {
            id: lstEditList
            objectName: "LstCompanyEditList"
            anchors.top: form.bottom
            anchors.topMargin: Units.px(8)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            model: root.logic.profileRows
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: "Saved companies"
            delegate: CompanyEditListingRenderer {
                onClicked: root.logic.editListClickHandler(index)
            }
        }
    }

    StateOverlay {
        id: emptyOverlay
        logic: root.logic
        stateName: "emptyCompany"
        sourceComponent: PopupAlert {
            objectName: "popupEmptyCompany"
            detail: root.logic.emptyCompanyText
            onClose: root.logic.emptyCompanyCloseHandler()
        }
    }
    StateOverlay {
        logic: root.logic
        stateName: "alert"
        sourceComponent: PopupAlert {
            objectName: "popupAlert"
            detail: root.logic.alert_detail
            close_string: root.logic.alert_close_string
            onClose: root.logic.alertCloseHandler()
        }
    }
    StateOverlay {
        logic: root.logic
        stateName: "loading"
        sourceComponent: LoadingIndicator {
            objectName: "popupLoading"
        }
    }

    PanelDriver {
        logic: root.logic
        panel: editor
        sized: root
    }
}
