pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick
import Revez.Ui

// The app's look in one place: colours, font families and the common sizes, in layout
// units (multiply by Units.scale, or use Units.px()).
QtObject {
    // Light or dark, by the user's choice or the desktop's (Appearance); every pair of a
    // text and what it stands on reads at 4.5:1 or more in both.
    readonly property bool dark: Appearance.dark

    // Fills: the bar, the buttons, the grids' heads. Labels on them: labelOn().
    readonly property color primary: dark ? "#2B5C8A" : "#1F4E79"
    readonly property color primaryDark: dark ? "#214A70" : "#163A5C"
    // The primary colour as a text, a border or a mark on the page and the cards.
    readonly property color primaryText: dark ? "#9CC3EE" : "#1F4E79"
    // Deep enough for white labels (5:1); the logout button wears it.
    readonly property color accent: dark ? "#A8490A" : "#B45309"
    readonly property color background: dark ? "#10161D" : "#F4F6F9"
    readonly property color surface: dark ? "#1A232D" : "#FFFFFF"
    readonly property color separator: dark ? "#33414F" : "#E1E5EB"
    readonly property color text: dark ? "#E4EAF0" : "#1E2A36"
    // Captions and hints: at least 4.5:1 on the page, the cards and the editor's rows.
    readonly property color mutedText: dark ? "#A3B1BF" : "#566474"
    readonly property color error: dark ? "#FF8A80" : "#C53030"
    readonly property color success: dark ? "#7FB2F0" : "#1E6BD6"
    readonly property color textOnDark: "#FFFFFF"
    // The splash keeps its own colours, light or dark.
    readonly property color splashTop: "#1F4E79"
    readonly property color splashBottom: "#163A5C"
    // A pressed text button: fill and label both take it.
    readonly property color pressed: dark ? "#4A5968" : "#CCCCCC"
    readonly property color secondaryFill: dark ? "#27333F" : "#E4E9F0"
    // A list row or a picture button while a finger is on it.
    readonly property color pressedRow: dark ? "#2A3A4B" : "#DCE5EF"
    // The profile editor's rows, and the one being edited.
    readonly property color editorRow: dark ? "#222D38" : "#E6E7E8"
    readonly property color editorRowSelected: dark ? "#33414F" : "#CCCCCC"
    readonly property color pressedPicture: Qt.rgba(1, 1, 1, 0.22)
    // Drawn around the control that has the keyboard focus.
    readonly property color focusRing: dark ? "#7FB2F0" : "#1E6BD6"
    readonly property color focusRingOnDark: "#FFFFFF"
    // The overlays' full-size layer: solid, so that with the overlay drawn at
    // overlayOpacity the page beneath shows only faintly.
    readonly property color scrim: dark ? "#05080C" : "#0F2438"
    // The soft edge where a sliding panel meets the page: the scrim at 22 %.
    readonly property color panelShadow: dark ? "#38000000" : "#380F2438"

    // The label for a fill: white on the deep fills, the dark page colour on light ones
    // (a dark palette's reds and blues are light).
    function labelOn(fill: color): color {
        return luminance(fill) > 0.2 ? Qt.color("#10161D") : Qt.color("#FFFFFF")
    }
    // Relative luminance, as contrast is reckoned.
    function luminance(c: color): real {
        const f = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b)
    }
    function contrast(a: color, b: color): real {
        const la = luminance(a)
        const lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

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
}
