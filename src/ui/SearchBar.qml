pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Revez.Core
import Revez.Core as Core

// The find bar over a list (a RowFinder): the search field ("Search", or "Filter" where
// the rows came from a server's search), a scan button where a code may be read into it,
// "Sort" with its small menu, the filter chips with their counts, and the line that says
// how many rows are shown. Everything it does goes to the finder; the rows stay where
// they are. The count line is read out as it changes: the field, which has the focus
// while the user types, carries it as its description, and the line itself is a status.
Column {
    id: bar

    property Core.RowFinder finder: null
    // A scanner button beside the field; a code read goes in through setQuery().
    property bool scanShown: false
    // Lower controls, for a screen that already stands a search above the list.
    property bool compact: false
    readonly property real controlHeight: Units.px(Theme.buttonHeight) * (compact ? 0.75 : 1)
    readonly property alias field: txtSearch
    readonly property alias sortButton: btnSort
    readonly property alias sortMenu: sortMenu

    signal scanRequested()

    // A code read fills the field and searches at once.
    function setQuery(text: string) {
        if (bar.finder)
            bar.finder.query = text
    }

    spacing: Units.px(Theme.spacing / 2)
    topPadding: Units.px(Theme.spacing / (compact ? 4 : 2))
    bottomPadding: Units.px(Theme.spacing / (compact ? 4 : 2))

    Row {
        id: fieldRow
        x: Units.px(Theme.margin)
        width: bar.width - 2 * Units.px(Theme.margin)
        spacing: Units.px(Theme.spacing / 2)

        FormTextField {
            id: txtSearch
            objectName: "txtSearch"
            height: bar.controlHeight
            width: fieldRow.width - (btnScan.visible ? btnScan.width + fieldRow.spacing : 0)
                   - (btnSort.visible ? btnSort.width + fieldRow.spacing : 0)
            placeholderText: bar.finder?.fieldName ?? ""
            accessibleName: bar.finder?.fieldName ?? ""
            accessibleDescription: bar.finder?.countText ?? ""
            inputMethodHints: Qt.ImhNoPredictiveText
            text: bar.finder?.query ?? ""
            onTextChanged: if (bar.finder && bar.finder.query !== text) bar.finder.query = text
        }
        BtnDefaultSkin {
            id: btnScan
            objectName: "btnScan"
            visible: bar.scanShown
            width: naturalWidth
            height: bar.controlHeight
            text: "Scan"
            fillColor: Theme.secondaryFill
            labelColor: Theme.primary
            accessibleDescription: "Reads a code with the camera into the " + (bar.finder?.fieldName ?? "").toLowerCase() + " field"
            onClicked: bar.scanRequested()
        }
        BtnDefaultSkin {
            id: btnSort
            objectName: "BtnSort"
            visible: (bar.finder?.sortChoices.length ?? 0) > 1
            width: naturalWidth
            height: bar.controlHeight
            text: "Sort"
            fillColor: (bar.finder?.sortChoice ?? 0) === 0 ? Theme.secondaryFill : Theme.primary
            labelColor: (bar.finder?.sortChoice ?? 0) === 0 ? Theme.primary : Theme.textOnDark
            accessibleDescription: bar.finder?.sortText ?? ""
            onClicked: sortMenu.open()

            Popup {
                id: sortMenu
                objectName: "sortMenu"
                y: btnSort.height
                x: btnSort.width - width
                width: Math.min(Units.px(420), bar.width - 2 * Units.px(Theme.margin))
                padding: Units.px(Theme.spacing / 2)
                modal: true
                focus: true
                background: Rectangle {
                    color: Theme.surface
                    radius: Units.px(Theme.radius)
                    border.color: Theme.separator
                    border.width: Math.max(1, Units.px(2))
                }

                // As tall as the window leaves below the button: a longer menu scrolls.
                property real room: implicitHeight
                height: Math.min(implicitHeight, room)
                onAboutToShow: {
                    const window = btnSort.Window.window
                    if (window) {
                        const below = btnSort.mapToItem(null, 0, btnSort.height).y
                        sortMenu.room = Math.max(Units.px(Theme.touchTarget) * 2.5,
                                                 window.height - below - Units.px(Theme.margin))
                    }
                }

                Flickable {
                    width: sortMenu.availableWidth
                    height: sortMenu.availableHeight
                    implicitHeight: choices.height
                    contentHeight: choices.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: choices
                    width: sortMenu.availableWidth
                    Accessible.role: Accessible.PopupMenu
                    Accessible.name: "Sort"

                    Repeater {
                        model: bar.finder?.sortChoices ?? []
                        // Items of their own: a control's own accessible role would stand
                        // over the one given here.
                        delegate: Rectangle {
                            id: choice
                            required property int index
                            required property string modelData
                            readonly property bool chosen: (bar.finder?.sortChoice ?? 0) === index
                            function choose() {
                                if (bar.finder)
                                    bar.finder.sortChoice = choice.index
                                sortMenu.close()
                            }
                            objectName: "sortChoice" + index
                            width: sortMenu.availableWidth
                            height: Units.px(Theme.touchTarget)
                            radius: Units.px(Theme.radius / 2)
                            color: choiceTap.pressed ? Theme.pressedRow
                                 : choice.chosen ? Theme.secondaryFill : "transparent"
                            Text {
                                anchors.fill: parent
                                anchors.leftMargin: Units.px(Theme.spacing)
                                text: choice.modelData
                                color: choice.chosen ? Theme.primary : Theme.text
                                font.family: choice.chosen ? Theme.titleFont : Theme.bodyFont
                                font.bold: choice.chosen
                                font.pixelSize: Units.px(Theme.textBody)
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                Accessible.ignored: true
                            }
                            MouseArea {
                                id: choiceTap
                                anchors.fill: parent
                                onClicked: choice.choose()
                            }
                            Accessible.role: Accessible.RadioButton
                            Accessible.name: modelData
                            Accessible.checkable: true
                            Accessible.checked: chosen
                            Accessible.onPressAction: choice.choose()
                            Accessible.onToggleAction: choice.choose()
                        }
                    }
                }
                }
            }
        }
    }

    // The chips: one per value of each small set the rows carry, with its count, on one
    // line that scrolls sideways when they do not fit.
    Flickable {
        id: chipStrip
        objectName: "GrpChips"
        width: bar.width
        // By what it holds, not its visibility, which a covered page loses.
        height: (bar.finder?.chips.length ?? 0) > 0 ? chipRow.height : 0
        visible: height > 0
        contentWidth: chipRow.width + 2 * Units.px(Theme.margin)
        contentHeight: chipRow.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chipRow
            x: Units.px(Theme.margin)
            spacing: Units.px(Theme.spacing / 2)

            Repeater {
            model: bar.finder?.chips ?? []
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property bool chosen: modelData.chosen
                function toggle() {
                    bar.finder?.toggleChip(chip.modelData.group, chip.modelData.value)
                }
                objectName: "chip_" + modelData.group + "_" + modelData.value
                height: Units.px(Theme.touchTarget * 0.8)
                width: Math.min(chipLabel.implicitWidth, Units.px(Theme.overlayCardWidth * 0.6))
                       + 2 * Units.px(Theme.spacing)
                radius: height / 2
                color: chipTap.pressed ? Theme.pressedRow : chip.chosen ? Theme.primary : Theme.surface
                border.color: Theme.primary
                border.width: Math.max(1, Units.px(2))
                Text {
                    id: chipLabel
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, Units.px(Theme.overlayCardWidth * 0.6))
                    elide: Text.ElideRight
                    text: chip.modelData.label + " " + chip.modelData.count
                    textFormat: Text.PlainText
                    color: chip.chosen ? Theme.textOnDark : Theme.primary
                    font.family: Theme.titleFont
                    font.bold: chip.chosen
                    font.pixelSize: Units.px(Theme.textSmall)
                    Accessible.ignored: true
                }
                MouseArea {
                    id: chipTap
                    anchors.fill: parent
                    onClicked: chip.toggle()
                }
                Accessible.role: Accessible.CheckBox
                Accessible.name: modelData.label + ", " + modelData.count
                Accessible.description: modelData.groupLabel
                Accessible.checkable: true
                Accessible.checked: chosen
                Accessible.onPressAction: chip.toggle()
                Accessible.onToggleAction: chip.toggle()
            }
            }
        }
    }

    Text {
        id: lblCount
        objectName: "lblFindCount"
        x: Units.px(Theme.margin)
        width: bar.width - 2 * Units.px(Theme.margin)
        // By what it says, not its visibility, which a covered page loses.
        height: text !== "" ? Math.ceil(font.pixelSize * 1.4) : 0
        text: bar.finder?.countText ?? ""
        color: Theme.mutedText
        font.family: Theme.bodyFont
        font.pixelSize: Units.px(Theme.textSmall)
        Accessible.role: Accessible.StatusBar
        Accessible.name: text
    }
}
