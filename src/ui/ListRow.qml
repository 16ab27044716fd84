pragma ComponentBehavior: Bound
import QtQuick
import Revez.Core

// The base of every list row: white, a separator line at the bottom, an optional icon
// and label. It keeps no selection highlight, but shows the press while a finger is on
// it; a press and hold shows in full whatever text of the row is cut. Its height (and the
// icon's size) follow the size mode as it was when the row was made. Renderers put their
// own content in it; it sits right of the icon.
Item {
    id: row

    property string text: ""
    property url iconSource: ""
    property color textColor: Theme.text
    // The row's background (a message row takes its importance's colour).
    property color fillColor: Theme.surface
    property string accessibleName: text
    // What else a screen reader says of the row (a state, dates).
    property string accessibleDescription: ""
    // Room kept free at the right of the row's text for what a renderer puts there.
    property real trailingWidth: 0
    default property alias content: contentArea.data
    readonly property alias contentArea: contentArea
    // What the list's search looks for (its RowFinder's query): a renderer's texts show
    // it in bold (MarkedText). "" in a list without a search.
    readonly property RowFinder finder: ListView.view ? ListView.view.model as RowFinder : null
    readonly property string query: finder ? finder.query : ""
    // Decided from the size mode when the row is made.
    property int rowUnits: 100
    property int iconUnits: 80
    // In a list's selection mode a row is a check box: a tap ticks it, a screen reader
    // hears its state. Off, the row is a list item as ever.
    property bool checkable: false
    property bool checked: false
    // What happened to the row (a decision sent for it), shown under the tick.
    property string note: ""
    // A press and hold enters the list's selection mode (held) instead of showing the cut
    // texts in full.
    property bool holdSelects: false

    signal clicked()
    signal held()

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: Units.px(480)
    height: Units.px(rowUnits)

    Accessible.role: checkable ? Accessible.CheckBox : Accessible.ListItem
    Accessible.name: accessibleName
    Accessible.description: note !== "" ? (accessibleDescription !== "" ? accessibleDescription + ", " : "") + note
                                       : accessibleDescription
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.selected: checkable && checked
    Accessible.onPressAction: if (row.enabled) row.clicked()
    Accessible.onToggleAction: if (row.enabled && row.checkable) row.clicked()

    // The row's texts that are cut, each in full, one per line.
    function cutTexts() {
        const found = []
        const walk = (item) => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible)
                    continue
                // A text item: it knows whether it is cut.
                if (child.truncated !== undefined && typeof child.text === "string") {
                    if (child.truncated && child.text !== "")
                        found.push(child.text)
                } else {
                    walk(child)
                }
            }
        }
        walk(contentArea)
        return found
    }
    // Shows the cut texts in full; returns whether there was any.
    function showWhole() {
        const texts = cutTexts()
        const window = row.Window.window
        if (texts.length === 0 || !window)
            return false
        const corner = row.mapToItem(window.contentItem, 0, 0)
        peekComponent.createObject(window.contentItem, {
            text: texts.join("\n"),
            anchorRect: Qt.rect(corner.x, corner.y, row.width, row.height)
        })
        return true
    }

    Component {
        id: peekComponent
        TextPeek { }
    }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        color: rowTap.pressed ? Theme.pressedRow : row.fillColor
    }
    MouseArea {
        id: rowTap
        objectName: "rowTap"
        anchors.fill: parent
        onClicked: row.clicked()
        onPressAndHold: {
            if (row.holdSelects && !row.checkable)
                row.held()
            else
                row.showWhole()
        }
    }

    // The tick and the row's outcome, at its right in the selection mode.
    Column {
        id: tickArea
        objectName: "tickArea"
        visible: row.checkable
        anchors.right: parent.right
        anchors.rightMargin: Units.px(Theme.margin)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Units.px(4)
        z: 1

        Rectangle {
            objectName: "tickBox"
            anchors.right: parent.right
            width: Units.px(Theme.checkBox)
            height: width
            radius: Units.px(Theme.checkRadius)
            color: row.checked ? Theme.primary : Theme.surface
            border.color: row.checked ? Theme.primary : Theme.mutedText
            border.width: Math.max(1, Math.round(Units.px(2)))

            Text {
                anchors.centerIn: parent
                visible: row.checked
                text: "\u2713"
                color: Theme.labelOn(Theme.primary)
                font.pixelSize: Units.px(Theme.textBody)
                font.bold: true
                Accessible.ignored: true
            }
        }
        Text {
            objectName: "lblNote"
            anchors.right: parent.right
            visible: row.note !== ""
            text: row.note
            textFormat: Text.PlainText
            color: Theme.mutedText
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textSmall)
            Accessible.ignored: true
        }
    }

    // Layouts here follow what the row holds, never an item's visibility: a page under an
    // overlay is hidden and drawn from a picture, and would otherwise lose its layout.
    readonly property bool _hasIcon: String(row.iconSource) !== ""

    Image {
        id: imgIcon
        objectName: "imgIcon"
        visible: row._hasIcon
        anchors.left: parent.left
        anchors.leftMargin: Units.px(Theme.margin)
        anchors.verticalCenter: parent.verticalCenter
        width: Units.px(row.iconUnits)
        height: Units.px(row.iconUnits)
        source: row.iconSource
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        Accessible.ignored: true
    }

    Item {
        id: contentArea
        objectName: "contentArea"
        anchors.left: row._hasIcon ? imgIcon.right : parent.left
        anchors.leftMargin: Units.px(Theme.margin)
        anchors.right: row.checkable ? tickArea.left : parent.right
        anchors.rightMargin: Units.px(Theme.margin)
        anchors.top: parent.top
        anchors.bottom: imgSeparator.top

        Text {
            id: lblText
            objectName: "lblText"
            visible: row.text !== ""
            anchors.fill: parent
            anchors.rightMargin: row.trailingWidth
            text: row.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: row.textColor
            font.family: Theme.bodyFont
            font.pixelSize: Units.px(Theme.textBody)
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    Image {
        id: imgSeparator
        objectName: "imgSeparator"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(1, Math.round(Units.px(1)))
        source: Theme.images + "row_separator.png"
        fillMode: Image.Stretch
    }

    // The size mode is read once, when the row is made.
    Component.onCompleted: {
        rowUnits = Units.rowUnits(ModelLocator.shareData.size_mode)
        iconUnits = Units.iconUnits(ModelLocator.shareData.size_mode)
    }
}
