pragma ComponentBehavior: Bound

import QtQuick
import Revez.Ui
import Revez.Menu as Logic

// The main menu: one level of the menu tree as a list under the action bar, with the
// signed-in context and the logout button in the setting panel.
Item {
    id: root

    required property Logic.MainMenu_view logic

    ScreenFrame {
        id: frame
        anchors.fill: parent
        logic: root.logic
        back_show: true
        setting_show: true
        settingLabels: root.logic.settingLabels
        logoutQuestion: root.logic.logoutQuestion

        ListView {
            id: lstMenuList
            objectName: "LstMenuList"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            enabled: root.logic.listEnabled
            model: root.logic.menuRows
            Accessible.role: Accessible.List
            Accessible.name: root.logic.title
            delegate: MenuListingRenderer {
                id: menuRow
                onClicked: root.logic.menuListClickHandler(menuRow.index)
            }
        }
    }
}
