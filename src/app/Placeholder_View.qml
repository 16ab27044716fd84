import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Ui
import Revez.App as App

// A function that this version does not offer yet: its name, a plain sentence, a way back.
ScreenFrame {
    id: root

    property App.Placeholder_View screen: logic as App.Placeholder_View

    back_show: true
    setting_show: false

    Label {
        anchors.centerIn: parent
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.screen ? root.screen.message : ""
        color: Theme.mutedText
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(30)
    }
}
