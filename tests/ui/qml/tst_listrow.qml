import QtQuick
import QtTest
import Revez.Test.A11y
import Revez.Core
import Revez.Ui

// The list row base: its height and icon follow the size mode as it was when the row
// was made; it reports taps and draws its separator.
TestCase {
    id: testCase
    name: "ListRow"
    width: 600
    height: 900
    visible: true
    when: windowShown

    readonly property real unit: 1.5

    Component {
        id: rowComp
        ListRow {
            width: 600
        }
    }
    Component {
        id: spyComp
        SignalSpy { }
    }

    function cleanup() {
        ModelLocator.shareData.size_mode = "big"
    }

    function test_size_mode_data() {
        return [
            { tag: "big", mode: "big", other: "small", row: 100, icon: 80 },
            { tag: "small", mode: "small", other: "big", row: 80, icon: 60 }
        ]
    }

    function test_size_mode(data) {
        ModelLocator.shareData.size_mode = data.mode
        const row = createTemporaryObject(rowComp, testCase,
                                          { text: "Workflow", iconSource: "qrc:/assets/images/IconFolderWorkFlow.png" })
        compare(row.height, data.row * unit)
        const icon = findChild(row, "imgIcon")
        verify(icon.visible)
        compare(icon.width, data.icon * unit)
        compare(icon.height, data.icon * unit)
        tryCompare(icon, "status", Image.Ready)

        ModelLocator.shareData.size_mode = data.other
        compare(row.height, data.row * unit, "decided when the row was made")
    }

    function test_row_without_icon() {
        const row = createTemporaryObject(rowComp, testCase, { text: "Back" })
        verify(!findChild(row, "imgIcon").visible)
        const area = findChild(row, "contentArea")
        verify(area.x < 100 * unit * 0.5, "the text starts at the left margin")
        compare(findChild(row, "lblText").text, "Back")
    }

    function test_tap_separator_and_name() {
        const row = createTemporaryObject(rowComp, testCase, { text: "Stock balance" })
        const taps = createTemporaryObject(spyComp, testCase, { target: row, signalName: "clicked" })
        compare(A11y.name(row), "Stock balance")
        compare(A11y.role(row), "ListItem")
        mouseClick(row)
        compare(taps.count, 1)
        A11y.act(row, "Press")
        compare(taps.count, 2)
        row.enabled = false
        mouseClick(row)
        A11y.act(row, "Press")
        compare(taps.count, 2, "a disabled list takes no taps")

        const line = findChild(row, "imgSeparator")
        verify(String(line.source).endsWith("/assets/images/row_separator.png"))
        compare(line.width, row.width)
        compare(line.y + line.height, row.height)
    }
}
