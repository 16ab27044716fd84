pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as C
import Revez.Core

// The app's drop-down choice of a form, over a list of texts: a white field with a
// rounded border that turns navy with the focus, the choice cut to one line and an arrow;
// the list drops from the field, as wide as it, on a rounded card with a soft shadow.
// While the list is open the back key (Escape on a desktop) closes the list, not the
// screen. A screen reader's press opens it. A row's text cut to one line shows whole on a
// press and hold. `popupObjectName`, `listObjectName` and `itemObjectName` name the list's
// pieces for tests and the screenshot walk.
C.ComboBox {
    id: combo

    property string popupObjectName: ""
    property string listObjectName: ""
    property string itemObjectName: ""

    height: Units.px(Theme.buttonHeight)
    font.family: Theme.bodyFont
    font.pixelSize: Units.px(Theme.textBody)
    leftPadding: Units.px(Theme.spacing)
    rightPadding: Units.px(Theme.spinnerArrowRoom)
    Accessible.onPressAction: if (enabled) popup.open()
    // The key is kept from the app's back shortcut while the list is open.
    Keys.onShortcutOverride: (event) => {
        event.accepted = combo.popup.visible
                && (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)
    }
    Keys.onPressed: (event) => {
        if (combo.popup.visible && (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)) {
            event.accepted = true
            combo.popup.close()
        }
    }
    background: Rectangle {
        radius: Units.px(Theme.radius)
        color: Theme.surface
        border.color: combo.activeFocus || combo.popup.visible ? Theme.focusRing : Theme.separator
        border.width: combo.activeFocus
                      ? Math.max(2, Units.px(Theme.focusRingWidth) * 0.75)
                      : Math.max(1, Units.px(2))
    }
    contentItem: Text {
        leftPadding: 0
        text: combo.displayText
        textFormat: Text.PlainText
        font: combo.font
        color: combo.enabled ? Theme.text : Theme.mutedText
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    indicator: Text {
        x: combo.width - width - Units.px(Theme.spacing)
        anchors.verticalCenter: parent.verticalCenter
        text: combo.popup.visible ? "\u25B4" : "\u25BE"
        color: Theme.primaryText
        font.pixelSize: Units.px(Theme.textTitle)
        Accessible.ignored: true
    }
    popup: C.Popup {
        objectName: combo.popupObjectName
        y: combo.height + Units.px(Theme.dropGap)
        width: combo.width
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                                 Units.px(Theme.buttonHeight) * 5.5)
        padding: Units.px(Theme.dropGap)
        closePolicy: C.Popup.CloseOnEscape | C.Popup.CloseOnPressOutside
        contentItem: ListView {
            objectName: combo.listObjectName
            clip: true
            implicitHeight: contentHeight
            model: combo.popup.visible ? combo.delegateModel : null
            currentIndex: combo.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }
        background: Item {
            Rectangle {
                // The shadow: a blurred-looking darker card just below.
                anchors.fill: parent
                anchors.topMargin: Units.px(Theme.cardShadowOffset)
                anchors.bottomMargin: -Units.px(Theme.dropGap)
                anchors.leftMargin: -Units.px(Theme.cardShadowOffset / 2)
                anchors.rightMargin: -Units.px(Theme.cardShadowOffset / 2)
                radius: Units.px(Theme.radius + Theme.cardShadowOffset / 2)
                color: Theme.cardShadow
            }
            Rectangle {
                anchors.fill: parent
                radius: Units.px(Theme.radius)
                color: Theme.surface
                border.color: Theme.separator
                border.width: Math.max(1, Units.px(1))
            }
        }
    }
    delegate: C.ItemDelegate {
        id: row
        required property int index
        required property var modelData
        width: combo.width - 2 * Units.px(Theme.dropGap)
        height: Units.px(Theme.buttonHeight)
        highlighted: combo.highlightedIndex === index
        leftPadding: Units.px(Theme.spacing)
        rightPadding: Units.px(Theme.spacing)
        Accessible.name: modelData
        onPressAndHold: (contentItem as CutText).showWhole()
        background: Rectangle {
            radius: Units.px(Theme.radius * 0.6)
            color: row.down ? Theme.pressedRow
                   : row.highlighted ? Theme.secondaryFill : "transparent"
        }
        contentItem: CutText {
            objectName: combo.itemObjectName
            holdShows: false
            text: row.modelData
            font: combo.font
            color: Theme.text
            verticalAlignment: Text.AlignVCenter
        }
    }
}
