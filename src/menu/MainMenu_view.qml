pragma ComponentBehavior: Bound
import QtQuick
import Revez.Ui
import Revez.Menu as Logic

// The main menu: one level of the menu tree as a list under the action bar, with the
// signed-in context and the logout button in the setting panel.
Item {
    id: root

    required property Logic.MainMenu_view logic

    ListFace {
        anchors.fill: parent
        logic: root.logic
        rows: root.logic.rows
        listName: "LstMenuList"
        panelActions: SettingSwitch {
            objectName: "SwCheckNewItems"
            visible: root.logic.countsOffered
            text: "Check for new items"
            checked: root.logic.checkNewItems
            onToggled: root.logic.checkNewItems = checked
        }
        rowDelegate: MenuListingRenderer {
            id: menuRow
            onClicked: root.logic.menuListClickHandler(menuRow.index)
        }
    }
}
