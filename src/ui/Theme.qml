pragma Singleton
import QtQuick

// The app's look in one place: colours, font families and the common sizes, in layout
// units (multiply by Units.scale, or use Units.px()).
QtObject {
    readonly property color primary: "#1F4E79"
    readonly property color primaryDark: "#163A5C"
    readonly property color accent: "#F28C28"
    readonly property color background: "#F4F6F9"
    readonly property color surface: "#FFFFFF"
    readonly property color separator: "#E1E5EB"
    readonly property color text: "#1E2A36"
    readonly property color mutedText: "#6B7A8C"
    readonly property color error: "#D64545"
    readonly property color success: "#2D7FF9"
    readonly property color textOnDark: "#FFFFFF"
    // A pressed text button: fill and label both take it.
    readonly property color pressed: "#CCCCCC"
    readonly property color secondaryFill: "#E4E9F0"
    // Behind the overlays; the overlay as a whole is drawn at overlayOpacity.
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
    readonly property int barButton: 52
    readonly property int overlaySign: 96
    readonly property int overlayCardWidth: 600
    readonly property int panelEdge: 14
    // The fixed action area of a detail screen never takes more than this share of it.
    readonly property real actionAreaShare: 0.5

    readonly property string images: "qrc:/assets/images/"
}
