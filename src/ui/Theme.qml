pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// The app's look in one place: colours, font families and the common sizes, in layout
// units (multiply by Units.scale, or use Units.px()).
QtObject {
    readonly property color primary: "#1F4E79"
    readonly property color primaryDark: "#163A5C"
    // Deep enough for white labels (5:1); the logout button wears it.
    readonly property color accent: "#B45309"
    readonly property color background: "#F4F6F9"
    readonly property color surface: "#FFFFFF"
    readonly property color separator: "#E1E5EB"
    readonly property color text: "#1E2A36"
    // Captions and hints: at least 4.5:1 on the page, the cards and the editor's rows.
    readonly property color mutedText: "#566474"
    readonly property color error: "#C53030"
    readonly property color success: "#1E6BD6"
    readonly property color textOnDark: "#FFFFFF"
    // A light control held down (a field's clear button).
    readonly property color pressed: "#CCCCCC"
    // A text button held down: its fill turns this much darker, its label stays (white on
    // the pressed navy 11:1).
    readonly property real pressedDarker: 1.4
    // A disabled text button: faint, its label still 4.8:1 on its fill.
    readonly property color disabledFill: "#E4E9F0"
    readonly property color disabledLabel: "#5B6878"
    readonly property color secondaryFill: "#E4E9F0"
    // A list row or a picture button while a finger is on it.
    readonly property color pressedRow: "#DCE5EF"
    // The profile editor's rows, and the one being edited.
    readonly property color editorRow: "#E6E7E8"
    readonly property color editorRowSelected: "#CCCCCC"
    readonly property color pressedPicture: Qt.rgba(1, 1, 1, 0.22)
    // Drawn around the control that has the keyboard focus.
    readonly property color focusRing: "#1E6BD6"
    readonly property color focusRingOnDark: "#FFFFFF"
    // The overlays' full-size layer: solid, so that with the overlay drawn at
    // overlayOpacity the page beneath shows only faintly.
    readonly property color scrim: "#0F2438"
    // The soft edge where a sliding panel meets the page: the scrim at 22 %.
    readonly property color panelShadow: "#380F2438"

    readonly property string bodyFont: "RobotoRegular"
    readonly property string titleFont: "RobotoBold"
    readonly property string thaiFont: "PRASANMIT"

    readonly property real disabledOpacity: 0.2
    readonly property real overlayOpacity: 0.85
    // A selector panel over its host screen.
    readonly property real selectorOpacity: 0.95
    // The dimmed page beside an open sliding panel.
    readonly property real backdropOpacity: 0.45

    // Sizes in layout units.
    readonly property int textSmall: 22
    readonly property int textBody: 26
    readonly property int textTitle: 30
    readonly property int spacing: 16
    readonly property int margin: 24
    readonly property int radius: 10
    readonly property int buttonHeight: 76
    // The smallest tap area: 48 dp, in layout units of a 240-dpi screen.
    readonly property int touchTarget: 72
    readonly property int focusRingWidth: 4
    // A button label shrinks down to this size before it wraps.
    readonly property int textButtonMin: 20
    readonly property int barButton: 52
    readonly property int overlaySign: 96
    readonly property int overlayCardWidth: 600
    readonly property int panelEdge: 14
    // The fixed action area of a detail screen never takes more than this share of it.
    readonly property real actionAreaShare: 0.5
    // A screen lower than this (phone landscape, or a keyboard up) is short: its fixed
    // action area takes one row of compact buttons (48 dp) and scrolls the rest.
    readonly property int shortHeight: 580
    // Lists, details and forms stand in a centred column no wider than this, so that a
    // tablet keeps lines and buttons at a readable width.
    readonly property int columnWidth: 840
    readonly property int formWidth: 640
    // The widest a single text button grows in a row of its own.
    readonly property int buttonMaxWidth: 420
    // The sliding panels, each a share of the screen up to a width: the setting panel and
    // a profile editor.
    readonly property real settingPanelShare: 0.7
    readonly property int settingPanelWidth: 460
    readonly property real editorPanelShare: 0.88
    readonly property int editorPanelWidth: 680
    // A list dropped from a field: its gap below the field and its padding; the soft
    // shadow of its card (the scrim at 18 %), below it by this much.
    readonly property int dropGap: 6
    readonly property color cardShadow: "#2E0F2438"
    readonly property int cardShadowOffset: 4
    // Room at a spinner's right end for its arrow.
    readonly property int spinnerArrowRoom: 56
    // A check box: its square, corner, stroke and tick.
    readonly property int checkBox: 44
    readonly property int checkRadius: 8
    readonly property int checkStroke: 3
    readonly property int checkTick: 5
    // The mark at the edge of the row being edited.
    readonly property int editMark: 6
    // The picture of a list with nothing in it, shown faintly.
    readonly property int emptyPicture: 140
    readonly property real faintOpacity: 0.5
    // A chevron that says a row leads on, against the title size.
    readonly property real chevronScale: 1.6

    readonly property string images: "qrc:/assets/images/"

    // One rule for a decision's button on every screen: a rejecting choice (Reject,
    // Decline, Deny) is red, every other one the primary blue.
    function decisionFill(label: string): color {
        return /^\s*(reject|decline|deny)/i.test(label) ? error : primary
    }
}
