pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core as Core

// The face of a list screen (ListScreen), or of any screen that shows one list of a
// RowModel: the frame with back and setting buttons, and the list of rows in its main
// area, drawn by the screen's row renderer. A list screen's own face is this and its
// renderer:
//
//     ListFace {
//         anchors.fill: parent
//         logic: root.logic
//         listName: "LstWf"
//         rowDelegate: WFListingRenderer {
//             onClicked: root.logic.listClickHandler(index)
//         }
//     }
ScreenFrame {
    id: face

    required property string listName
    required property Component rowDelegate
    readonly property ListView list: lst
    readonly property Core.ListScreen listLogic: logic as Core.ListScreen
    // The rows: a list screen's own, or those of another screen that shows one list (the
    // main menu's level).
    property Core.RowModel rows: listLogic ? listLogic.rows : null
    // The rows as the list shows them (searched, sorted, narrowed), for a list screen.
    readonly property Core.RowFinder finder: listLogic ? listLogic.finder : null
    // The find bar over the list, for a list whose setup says what it is found by.
    readonly property bool findShown: finder !== null && finder.searchable
    readonly property alias findBar: findBar

    back_show: true
    setting_show: true
    // A list screen's list can be fetched again: by a drag down past the top, or by the
    // setting panel's "Refresh" (for a screen reader).
    panelActions: RefreshButton {
        visible: face.listLogic !== null
        logic: face.listLogic
    }

    SearchBar {
        id: findBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        // By the setup, not the bar's visibility, which a covered page loses.
        height: face.findShown ? implicitHeight : 0
        visible: face.findShown
        finder: face.finder
    }

    ListView {
        id: lst
        objectName: face.listName
        anchors.top: findBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        // A list screen's list may be dragged past its top (pull-to-refresh), its rows
        // staying put; any other list stops at its ends.
        boundsBehavior: face.listLogic ? Flickable.DragOverBounds : Flickable.StopAtBounds
        boundsMovement: Flickable.StopAtBounds
        // Rows draw no selection highlight.
        highlightFollowsCurrentItem: false
        currentIndex: -1
        // Rows are made for the visible part only, so a long reply costs one screenful.
        reuseItems: true
        enabled: face.logic.listEnabled
        model: face.finder ? face.finder : face.rows
        delegate: face.rowDelegate
        Accessible.role: Accessible.List
        Accessible.name: face.logic.title
    }

    NoMatch {
        anchors.centerIn: lst
        width: lst.width - 4 * Units.px(Theme.margin)
        finder: face.finder
    }

    PullRefresh {
        objectName: "pullRefresh"
        visible: face.listLogic !== null
        list: lst
        logic: face.listLogic
    }
}
