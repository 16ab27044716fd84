pragma ComponentBehavior: Bound
import QtQuick

// The setting picture button.
PictureButton {
    upSource: Theme.images + "BtnSetting.png"
    downSource: Theme.images + "BtnSetting_click.png"
    Accessible.name: "Settings"
}
