pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Company as Logic

// The user's home: the list of company profiles under the app's bar (with a setting button
// and no back button), and the profile editor that slides in from the right over a dimmed
// page in place of a setting panel. All decisions are the logic's.
Item {
    id: root

    required property Logic.CompanySelect_View logic

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        title: root.logic.titleText
        back_show: false
        panelName: "grpEditor"
        panelTitle: "Company profile"
        panelWidth: Math.min(root.width * Theme.editorPanelShare, Units.px(Theme.editorPanelWidth))
        panelColor: Theme.background

        ScrollHint {
            flickable: lstCompanyList
            z: 1
        }
        ListView {
            id: lstCompanyList
            objectName: "LstCompanyList"
            anchors.fill: parent
            enabled: root.logic.listEnabled
            clip: true
            model: root.logic.rows
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: "Companies"
            delegate: CompanyListingRenderer {
                id: profileRow
                onClicked: root.logic.companyListClickHandler(profileRow.index)
            }
        }

        // With no profile yet, the page offers to add one (the alert has said why);
        // while the saved companies are locked, it says so and offers to try again.
        Column {
            objectName: "grpNoCompany"
            visible: root.logic.profileCount === 0 && root.logic.emptyListText !== ""
            anchors.centerIn: parent
            width: Math.min(parent.width * 0.8, Units.px(Theme.formWidth))
            spacing: Units.px(Theme.margin)
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: Theme.images + "IconFolder.png"
                width: Units.px(Theme.emptyPicture)
                height: Units.px(Theme.emptyPicture)
                fillMode: Image.PreserveAspectFit
                opacity: Theme.faintOpacity
                mipmap: true
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.logic.locked ? root.logic.emptyListText : "No companies yet"
                textFormat: Text.PlainText
                color: Theme.mutedText
                font.family: Theme.titleFont
                font.bold: !root.logic.locked
                font.pixelSize: Units.px(root.logic.locked ? Theme.textBody : Theme.textTitle)
            }
            BtnDefaultSkin {
                objectName: "BtnAddCompany"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !root.logic.locked
                text: "Add company"
                onClicked: root.logic.settingButtonHandler()
            }
            BtnDefaultSkin {
                objectName: "BtnTryAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.logic.locked
                text: root.logic.tryAgainText
                onClicked: root.logic.tryAgainButtonClickHandler()
            }
        }

        panel: [
            // The form and the saved companies scroll together, so that every field and
            // button can be reached in landscape and on a small phone; the field or button
            // that takes the focus is brought into view.
            FormFlickable {
                id: editorFlick
                objectName: "editorFlick"
                anchors.fill: parent
                contentHeight: editorContent.height + Units.px(Theme.margin)

                Column {
                    id: editorContent
                    x: Units.px(Theme.margin)
                    y: Units.px(Theme.margin)
                    width: editorFlick.width - 2 * Units.px(Theme.margin)
                    spacing: Units.px(Theme.spacing)

                    Text {
                        objectName: "lblEditorTitle"
                        width: parent.width
                        text: root.logic.editorTitle
                        color: Theme.text
                        font.family: Theme.titleFont
                        font.bold: true
                        font.pixelSize: Units.px(Theme.textTitle)
                        wrapMode: Text.Wrap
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
                    ButtonRow {
                        id: buttons
                        objectName: "GrpEditorButtons"
                        width: parent.width
                        maxButtonWidth: 0

                        BtnDefaultSkin {
                            id: btnNew
                            objectName: "BtnNew"
                            visible: root.logic.editButtonsVisible
                            text: "New"
                            fillColor: Theme.secondaryFill
                            labelColor: Theme.primaryText
                            onClicked: root.logic.newButtonClickHandler()
                        }
                        BtnDefaultSkin {
                            id: btnSave
                            objectName: "BtnSave"
                            text: "Save"
                            onClicked: {
                                const before = root.logic.state
                                root.logic.saveButtonClickHandler()
                                // A save that went through stays in "edit".
                                if ((before === StateName.edit || before === StateName.add) && root.logic.state === StateName.edit)
                                    savedNote.show()
                            }
                        }
                        BtnDefaultSkin {
                            id: btnDelete
                            objectName: "BtnDelete"
                            visible: root.logic.editButtonsVisible
                            text: "Delete"
                            fillColor: Theme.error
                            onClicked: root.logic.deleteButtonClickHandler()
                        }
                    }
                    Text {
                        id: savedNote
                        objectName: "lblSaved"
                        width: parent.width
                        visible: false
                        text: "Saved"
                        color: Theme.success
                        font.family: Theme.titleFont
                        font.bold: true
                        font.pixelSize: Units.px(Theme.textBody)
                        horizontalAlignment: Text.AlignHCenter
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text

                        function show() {
                            visible = true
                            savedTimer.restart()
                        }
                        Timer {
                            id: savedTimer
                            interval: 2500
                            onTriggered: savedNote.visible = false
                        }
                        // Leaving the profile clears the note.
                        Connections {
                            target: root.logic
                            function onStateChanged() {
                                if (root.logic.state !== StateName.edit)
                                    savedNote.visible = false
                            }
                        }
                    }
                    Text {
                        topPadding: Units.px(Theme.spacing)
                        visible: root.logic.profileCount > 0
                        width: parent.width
                        text: "Saved companies: tap one to edit it"
                        color: Theme.mutedText
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        wrapMode: Text.Wrap
                    }
                    ListView {
                        id: lstEditList
                        objectName: "LstCompanyEditList"
                        width: parent.width
                        height: contentHeight
                        interactive: false
                        model: root.logic.rows
                        Accessible.role: Accessible.List
                        Accessible.name: "Saved companies"
                        delegate: CompanyEditListingRenderer {
                            id: editRow
                            onClicked: root.logic.editListClickHandler(editRow.index)
                        }
                    }
                }
            }
        ]

        overlays: StateOverlay {
            logic: frame.logic
            stateName: StateName.emptyCompany
            sourceComponent: PopupAlert {
                objectName: "popupEmptyCompany"
                // No company yet is no error: the neutral sign.
                alertState: false
                detail: root.logic.emptyCompanyText
                onClose: root.logic.emptyCompanyCloseHandler()
            }
        }
    }
}
