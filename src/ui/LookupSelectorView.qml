pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core
import Revez.Core as Core

// The face of a lookup selector (LookupSelector): a panel over the whole of its host,
// almost opaque, with a heading, the search field and its "Find" button, the result list,
// and a "Cancel" button; its own alert, not-found and loading overlays lie over the panel,
// not over the host. The host brings it with a state of its own:
//
//     StateOverlay {
//         logic: root.logic
//         stateName: "debtorSelect"
//         sourceComponent: LookupSelectorView { selector: root.logic.debtorSelector }
//     }
Rectangle {
    id: panel

    required property Core.LookupSelector selector

    anchors.fill: parent
    color: Theme.background
    opacity: Theme.selectorOpacity
    objectName: "lookupSelector"

    Accessible.role: Accessible.Pane
    Accessible.name: panel.selector.title

    // Nothing of the host beneath may be used while the panel shows.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }

    Column {
        id: head
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Units.px(Theme.margin)
        spacing: Units.px(Theme.spacing)

        Text {
            objectName: "lblTitle"
            width: parent.width
            text: panel.selector.title
            color: Theme.text
            font.family: Theme.titleFont
            font.bold: true
            font.pixelSize: Units.px(Theme.textTitle)
            elide: Text.ElideRight
        }
        Row {
            width: parent.width
            spacing: Units.px(Theme.spacing)

            FormTextField {
                id: searchField
                objectName: panel.selector.fieldName
                width: parent.width - btnFind.width - parent.spacing
                placeholderText: panel.selector.fieldLabel
                text: panel.selector.searchText
                onTextChanged: if (panel.selector.searchText !== text) panel.selector.searchText = text
                onAccepted: panel.selector.searchButtonClickHandler()
            }
            BtnDefaultSkin {
                id: btnFind
                objectName: "BtnFind"
                // On a narrow screen the button gives up its spare width to the field.
                width: Math.min(implicitWidth, Math.max(parent.width * 0.3,
                                                        implicitContentWidth + leftPadding + rightPadding))
                text: "Find"
                onClicked: panel.selector.searchButtonClickHandler()
            }
        }
    }

    ListView {
        id: results
        objectName: panel.selector.listName
        anchors.top: head.bottom
        anchors.topMargin: Units.px(Theme.spacing)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: btnCancel.top
        anchors.bottomMargin: Units.px(Theme.spacing)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        highlightFollowsCurrentItem: false
        currentIndex: -1
        reuseItems: true
        model: panel.selector.rows
        Accessible.role: Accessible.List
        Accessible.name: panel.selector.title

        delegate: ListRow {
            id: entry
            required property int index
            required property string name
            objectName: "lookupRow" + index
            text: name
            onClicked: panel.selector.listClickHandler(entry.index)
        }
    }

    BtnDefaultSkin {
        id: btnCancel
        objectName: "BtnCancel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Units.px(Theme.margin)
        text: "Cancel"
        fillColor: Theme.secondaryFill
        labelColor: Theme.primaryText
        onClicked: panel.selector.cancelButtonClickHandler()
    }

    HolderOverlays {
        holder: panel.selector
    }
}
