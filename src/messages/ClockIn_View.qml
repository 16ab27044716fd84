pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.ScanHost
import Revez.Messages as Logic

// Student time attendance: the identifier field, Scan and Clock In, and the last verdict
// as a tick or a cross over its status line (beside the form on a wide screen, under it
// otherwise). While the request is out the loading overlay covers the screen; the
// scanner, when open, covers everything.
Item {
    id: root

    required property Logic.ClockIn_View logic

    ScreenFrame {
        id: face
        anchors.fill: parent
        logic: root.logic
        back_show: true
        setting_show: true

        FormFlickable {
            id: grpForm
            objectName: "GrpForm"
            anchors.fill: parent
            contentHeight: columns.height + 2 * Units.px(Theme.margin)
            enabled: !root.logic.loadingOverlay

            Grid {
                id: columns
                readonly property bool wide: grpForm.width > grpForm.height * 1.2
                readonly property real columnWidth: Math.min(
                    (grpForm.width - (wide ? 3 : 2) * Units.px(Theme.margin)) / (wide ? 2 : 1),
                    Units.px(Theme.overlayCardWidth))
                x: (grpForm.width - width) / 2
                y: Units.px(Theme.margin)
                columns: wide ? 2 : 1
                columnSpacing: Units.px(Theme.margin)
                rowSpacing: Units.px(Theme.margin * 2)

                Column {
                    id: form
                    width: columns.columnWidth
                    spacing: Units.px(Theme.spacing)

                    Text {
                        objectName: "lblStudentID"
                        width: parent.width
                        text: "Student ID"
                        color: Theme.mutedText
                        font.family: Theme.titleFont
                        font.bold: true
                        font.pixelSize: Units.px(Theme.textSmall)
                        Accessible.ignored: true
                    }
                    TextArea {
                        id: txtStudentID
                        objectName: "txtStudentID"
                        width: parent.width
                        height: Math.max(implicitHeight, Units.px(Theme.buttonHeight))
                        wrapMode: TextArea.Wrap
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textTitle)
                        color: Theme.text
                        placeholderText: "Type or scan an ID"
                        placeholderTextColor: Theme.mutedText
                        inputMethodHints: Qt.ImhPreferNumbers
                        leftPadding: Units.px(Theme.spacing)
                        rightPadding: Units.px(Theme.spacing)
                        topPadding: Units.px(Theme.spacing)
                        bottomPadding: Units.px(Theme.spacing)
                        text: root.logic.txtStudentID
                        onTextChanged: if (root.logic.txtStudentID !== text) root.logic.txtStudentID = text
                        background: Rectangle {
                            radius: Units.px(Theme.radius)
                            color: Theme.surface
                            border.color: txtStudentID.activeFocus ? Theme.primaryText : Theme.separator
                            border.width: Math.max(1, Units.px(2))
                        }
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Student ID"
                    }

                    Row {
                        id: buttons
                        width: parent.width
                        spacing: Units.px(Theme.spacing)

                        BtnDefaultSkin {
                            id: btnScanner
                            objectName: "btnScanner"
                            width: (buttons.width - buttons.spacing) * 0.4
                            text: "Scan"
                            fillColor: Theme.secondaryFill
                            labelColor: Theme.primaryText
                            Accessible.description: "Reads the student's card with the camera"
                            onClicked: root.logic.scannerButtonClickHandler()
                        }
                        BtnDefaultSkin {
                            id: btnClockIn
                            objectName: "btnClockIn"
                            width: (buttons.width - buttons.spacing) * 0.6
                            text: "Clock In"
                            enabled: root.logic.clockInEnabled
                            Accessible.description: enabled ? "" : "Unavailable: type a Student ID first"
                            onClicked: root.logic.clockInButtonClickHandler()
                        }
                    }
                    // The faint button alone would not say why it waits.
                    Text {
                        objectName: "lblClockInHint"
                        width: parent.width
                        visible: !root.logic.clockInEnabled
                        text: "Type or scan a Student ID to clock in."
                        color: Theme.mutedText
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textSmall)
                        wrapMode: Text.Wrap
                    }
                }

                // The last verdict; a word on where it will show before the first.
                Column {
                    id: verdict
                    width: columns.columnWidth
                    spacing: Units.px(Theme.spacing)

                    Text {
                        objectName: "lblNoVerdict"
                        width: parent.width
                        visible: root.logic.verdict === "" && root.logic.statusMessage === ""
                        topPadding: Units.px(Theme.margin)
                        text: "Each student's verdict shows here."
                        color: Theme.mutedText
                        font.family: Theme.bodyFont
                        font.pixelSize: Units.px(Theme.textBody)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }

                    Image {
                        id: imgClockStatus
                        objectName: "imgClockStatus"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: root.logic.verdict !== ""
                        // Smaller on a short phone, so the verdict's words show with the
                        // field and its buttons, without scrolling.
                        width: Units.px(Theme.overlaySign) * (!columns.wide && grpForm.height < Units.px(700) ? 0.75 : 1.5)
                        height: width
                        source: root.logic.verdict === "Accepted" ? Theme.images + "tick.png"
                              : root.logic.verdict === "Refused" ? Theme.images + "untick.png" : ""
                        sourceSize.width: width
                        sourceSize.height: height
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                        Accessible.role: Accessible.Graphic
                        Accessible.name: root.logic.verdict
                    }
                    Text {
                        id: statusMessage
                        objectName: "statusMessage"
                        width: parent.width
                        visible: text !== ""
                        text: root.logic.statusMessage
                        textFormat: Text.PlainText
                        color: root.logic.verdict === "Refused" ? Theme.error : Theme.text
                        font.family: Theme.titleFont
                        font.bold: true
                        font.pixelSize: Units.px(Theme.textBody)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }

    // The last child, so that the scanner covers everything while it is open.
    ScanLauncher {
        id: scanLauncher
        objectName: "scanLauncher"
        anchors.fill: parent
        onDone: (code) => root.logic.scanDoneHandler(code)
        onCancel: root.logic.scanCancelHandler()
    }
    Connections {
        target: root.logic
        function onScannerOpenChanged() {
            if (root.logic.scannerOpen)
                scanLauncher.open()
            else
                scanLauncher.close()
        }
    }
}
