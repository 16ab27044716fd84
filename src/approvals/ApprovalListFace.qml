import QtQuick
import Revez.Core
import Revez.Ui
import Revez.Approvals as Logic

// What the three approval lists share on screen: the frame with back and setting
// buttons, and the list of pending rows in its main area, drawn by the screen's renderer.
Item {
    id: face

    required property Logic.ApprovalList logic
    required property string listName
    required property Component rowDelegate
    readonly property ListView list: lst

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: face.logic
        back_show: true
        setting_show: true
        settingLabels: face.logic.settingLabels
        logoutQuestion: face.logic.logoutQuestion

        ListView {
            id: lst
            objectName: face.listName
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Rows draw no selection highlight.
            highlightFollowsCurrentItem: false
            currentIndex: -1
            // Rows are made for the visible part only, so a long reply costs one screenful.
            reuseItems: true
            enabled: face.logic.listEnabled
            model: face.logic.rows
            delegate: face.rowDelegate
            Accessible.role: Accessible.List
            Accessible.name: face.logic.title
        }
    }
}
