pragma ComponentBehavior: Bound
import QtQuick

// The back picture button.
PictureButton {
    upSource: Theme.images + "BtnBack.png"
    downSource: Theme.images + "BtnBack_click.png"
    Accessible.name: "Back"
}
