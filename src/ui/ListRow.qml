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

    signal clicked()

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: Units.px(480)
    height: Units.px(rowUnits)

    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.onPressAction: if (row.enabled) row.clicked()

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
        onPressAndHold: row.showWhole()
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
        anchors.right: parent.right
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
