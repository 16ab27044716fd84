pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui
import Revez.App as App

// A function that this version does not offer yet: its name, a plain sentence, a way back.
Item {
    id: root

    required property App.Placeholder_View logic

    ScreenFrame {
        anchors.fill: parent
        logic: root.logic
        back_show: true
        setting_show: false

        Column {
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
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.logic.message
                color: Theme.mutedText
                font.family: Theme.bodyFont
                font.pixelSize: Units.px(Theme.textBody)
            }
        }
    }
}
