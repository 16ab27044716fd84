pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Ui

// The app's title bar: back button, logo, title and setting button on the navy band.
// It only reports taps; the screen decides. While the bar is in its "setting" state the
// setting button wears the back picture, as a way out of the open panel.
ActionBarBase {
    id: bar

    property string title: ""
    property bool setting_show: false
    property bool back_show: false
    property bool setting_enabled: true
    property bool back_enabled: true
    property real _action_bar_height: 70
    readonly property PictureButton settingButton: barState === StateName.setting ? btnSettingBack : btnSetting
    readonly property alias backButton: btnBack

    signal back()
    signal setting()

    x: 0
    y: 0
    width: parent ? parent.width : implicitWidth
    implicitWidth: Units.px(480)
    height: Units.px(_action_bar_height)
    opacity: 1

    Accessible.role: Accessible.ToolBar
    Accessible.name: title

    readonly property real _buttonSize: Math.min(height * 0.7, Units.px(Theme.barButton) * 1.25)
    readonly property real _gap: Units.px(Theme.spacing)

    Rectangle {
        anchors.fill: parent
        color: Theme.primary
    }
    // A hairline under the bar keeps it apart from a white page.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(1, Units.px(2))
        color: Theme.primaryDark
    }

    BtnBackSkin {
        id: btnBack
        objectName: "BtnBack"
        visible: bar.back_show
        enabled: bar.back_enabled
        anchors.left: parent.left
        anchors.leftMargin: Units.px(8)
        anchors.verticalCenter: parent.verticalCenter
        width: bar._buttonSize
        height: bar._buttonSize
        onClicked: bar.back()
    }

    // On a narrow screen the title comes first: the logo steps aside when both do not fit.
    TextMetrics {
        id: titleMetrics
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: Units.px(Theme.textTitle)
        text: bar.title
    }
    readonly property real _logoWidth: imgLogo.implicitHeight > 0
                                       ? imgLogo.height * imgLogo.implicitWidth / imgLogo.implicitHeight : 0
    readonly property bool _roomForLogo: {
        const buttons = (bar.back_show ? bar._buttonSize + Units.px(8) : 0)
                + (bar.setting_show ? bar._buttonSize + Units.px(16) : Units.px(8))
        return bar.width - buttons - bar._logoWidth - bar._gap * 2 >= titleMetrics.advanceWidth
    }

    Image {
        id: imgLogo
        objectName: "imgLogo"
        visible: bar._roomForLogo
        source: Theme.images + "ts_logo.png"
        anchors.left: bar.back_show ? btnBack.right : parent.left
        anchors.leftMargin: bar.back_show ? Units.px(8) : bar._gap
        anchors.verticalCenter: parent.verticalCenter
        height: bar.height * 0.46
        width: visible ? bar._logoWidth : 0
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        Accessible.ignored: true
    }

    CutText {
        id: lblTitle
        objectName: "lblTitle"
        // Tapping the title does nothing else: a tap shows a cut title whole.
        tapShows: true
        anchors.left: bar._roomForLogo ? imgLogo.right : (bar.back_show ? btnBack.right : parent.left)
        anchors.leftMargin: bar._gap
        anchors.right: settingSlot.left
        anchors.rightMargin: Units.px(8)
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        color: Theme.textOnDark
        font.family: Theme.titleFont
        font.bold: true
        font.pixelSize: wraps ? smallest : Units.px(Theme.textTitle)
        // A title longer than the bar shrinks a little, then takes two lines, and only
        // then is cut.
        readonly property real smallest: Units.px(Theme.textTitle * 0.75)
        readonly property bool wraps: titleMetrics.advanceWidth * 0.75 > width
        height: bar.height - 2 * Units.px(4)
        fontSizeMode: wraps ? Text.Fit : Text.HorizontalFit
        minimumPixelSize: wraps ? Units.px(Theme.textSmall) : smallest
        wrapMode: wraps ? Text.Wrap : Text.NoWrap
        maximumLineCount: wraps ? 2 : 1
        lineHeight: wraps ? 0.9 : 1
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
    }

    // One slot, two looks: the setting picture in "normal", the back picture while the
    // bar is in "setting". Both send "setting".
    Item {
        id: settingSlot
        objectName: "settingSlot"
        visible: bar.setting_show
        anchors.right: parent.right
        anchors.rightMargin: Units.px(8)
        anchors.verticalCenter: parent.verticalCenter
        width: bar._buttonSize
        height: bar._buttonSize

        BtnSettingSkin {
            id: btnSetting
            objectName: "BtnSetting"
            anchors.fill: parent
            visible: bar.barState !== StateName.setting
            enabled: bar.setting_enabled
            onClicked: bar.setting()
        }
        BtnBackSkin {
            id: btnSettingBack
            objectName: "BtnSettingBack"
            anchors.fill: parent
            visible: bar.barState === StateName.setting
            enabled: bar.setting_enabled
            Accessible.name: "Settings"
            onClicked: bar.setting()
        }
    }
}
