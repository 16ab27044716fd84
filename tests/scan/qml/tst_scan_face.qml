import QtQuick
import QtTest
import Revez.ScanHost
import Revez.Test.Scan
import Revez.Test.A11y

// The scanner's face as a screen hosts it: opened by the launcher over a screen with an
// identifier field, on a machine without a camera.
TestCase {
    id: testCase
    name: "ScanFace"
    width: 540
    height: 960
    visible: true
    when: windowShown

    Component {
        id: hostComp
        Item {
            id: host
            width: testCase.width
            height: testCase.height
            property alias field: field
            property alias launcher: launcher
            TextInput {
                id: field
                text: "00123"
            }
            ScanLauncher {
                id: launcher
                anchors.fill: parent
                onDone: (code) => field.text = code
            }
        }
    }

    SignalSpy { id: doneSpy; signalName: "done" }
    SignalSpy { id: cancelSpy; signalName: "cancel" }

    function makeHost() {
        const host = createTemporaryObject(hostComp, testCase)
        doneSpy.clear()
        doneSpy.target = host.launcher
        cancelSpy.clear()
        cancelSpy.target = host.launcher
        return host
    }

    function openPanel(host) {
        host.launcher.open()
        tryVerify(() => host.launcher.panel !== null, 5000, "the panel loads")
        return host.launcher.panel
    }

    function child(item, name) {
        const found = findChild(item, name)
        verify(found !== null, "no " + name)
        return found
    }

    // Runs first (functions run in order of name): nothing of the camera is loaded until
    // the first scan, not even by a screen that holds the launcher.
    function test_1_camera_libraries_load_on_first_scan() {
        verify(!Fixture.multimediaLoaded(), "loaded before any screen")
        const host = makeHost()
        wait(0)
        verify(!Fixture.multimediaLoaded(), "loaded by the screen that holds the launcher")
        verify(!host.launcher.visible)
        openPanel(host)
        verify(Fixture.multimediaLoaded())
    }

    function test_without_camera_says_so_and_changes_nothing() {
        const host = makeHost()
        const panel = openPanel(host)
        compare(panel.scanner.state, "unavailable")
        const message = child(panel, "lblMessage")
        compare(message.text, "No camera found")
        verify(message.visible)
        verify(!child(panel, "aimFrame").visible)
        verify(!child(panel, "lblHint").visible)
        verify(host.launcher.visible)
        wait(50)
        compare(host.field.text, "00123")
        compare(doneSpy.count, 0)

        compare(A11y.name(message), "No camera found")
        compare(A11y.role(message), "StaticText")
        compare(A11y.description(panel), "No camera found")

        // Cancel is the way out; the field keeps what it had.
        mouseClick(child(panel, "BtnCancel"))
        compare(cancelSpy.count, 1)
        verify(!host.launcher.opened)
        verify(!host.launcher.visible)
        compare(host.launcher.panel, null)
        compare(host.field.text, "00123")
        compare(doneSpy.count, 0)
    }

    function test_code_read_fills_the_field_and_closes() {
        const host = makeHost()
        const panel = openPanel(host)
        // A frame as the camera would give it.
        panel.scanner.offerImage(Fixture.codePicture("STU-7781"))
        tryCompare(doneSpy, "count", 1, 5000)
        compare(doneSpy.signalArguments[0][0], "STU-7781")
        compare(host.field.text, "STU-7781")
        verify(!host.launcher.opened)
        compare(cancelSpy.count, 0)

        // Open again: a fresh panel, which reads again.
        const again = openPanel(host)
        again.scanner.offerImage(Fixture.codePicture("STU-7782"))
        tryCompare(doneSpy, "count", 2, 5000)
        compare(host.field.text, "STU-7782")
    }

    function test_accessible_controls() {
        const host = makeHost()
        const panel = openPanel(host)
        compare(A11y.name(panel), "Scan")
        compare(A11y.role(panel), "Dialog")

        const cancel = child(panel, "BtnCancel")
        compare(A11y.name(cancel), "Cancel")
        compare(A11y.role(cancel), "Button")
        verify(!A11y.state(cancel).disabled)
        verify(A11y.actions(cancel).indexOf("Press") >= 0, A11y.actions(cancel))
        // A screen reader's press does what a tap does.
        verify(A11y.press(cancel))
        compare(cancelSpy.count, 1)
        verify(!host.launcher.opened)
    }

    // Taps on the open panel never reach the screen beneath.
    function test_panel_takes_the_taps() {
        const host = makeHost()
        let tapped = 0
        const under = Qt.createQmlObject(
            "import QtQuick; MouseArea { anchors.fill: parent }", host)
        under.clicked.connect(() => ++tapped)
        host.launcher.z = 1
        openPanel(host)
        mouseClick(host, host.width / 2, host.height / 4)
        compare(tapped, 0)
        host.launcher.close()
        mouseClick(host, host.width / 2, host.height / 4)
        compare(tapped, 1)
    }
}
