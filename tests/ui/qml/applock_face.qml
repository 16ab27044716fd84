import QtQuick
import QtTest
import Revez.Core
import Revez.Test.A11y
import Revez.Ui

// The app's lock over a screen, as a screen reader meets it: only the lock's own controls
// are there while it asks; a wrong PIN says so; the right one gives the screen back; the
// lock's settings cover the screen the same way.
TestCase {
    id: testCase
    name: "AppLockFace"
    width: 480
    height: 800
    visible: true
    when: windowShown

    // The window's content as the app has it: the cover over a screen with a button.
    Component {
        id: coverComp
        Rectangle {
            anchors.fill: parent
            Accessible.role: Accessible.Pane
            Accessible.name: "Window"
            AppLockCover {
                anchors.fill: parent
                lock: ModelLocator.appLock
                Rectangle {
                    anchors.fill: parent
                    BtnDefaultSkin {
                        objectName: "BtnBeneath"
                        text: "Approve"
                    }
                }
            }
        }
    }

    function typePin(cover, digits) {
        const pin = findChild(cover, "txtPin")
        pin.forceActiveFocus()
        pin.text = ""
        for (const d of digits)
            keyClick(d)
    }

    function test_the_lock_alone_is_reached() {
        const lock = ModelLocator.appLock
        verify(lock.locked)
        const cover = createTemporaryObject(coverComp, testCase)
        const shown = A11y.showing(cover)
        verify(shown.indexOf("Dialog: App lock") >= 0, shown.join(" | "))
        verify(shown.indexOf("Button: Unlock") >= 0, shown.join(" | "))
        verify(shown.indexOf("Button: Forgot PIN") >= 0, shown.join(" | "))
        for (const line of shown)
            verify(line.indexOf("Approve") < 0, "beneath: " + line)
        const pin = findChild(cover, "txtPin")
        compare(A11y.name(pin.accessibleItem), "PIN")
        compare(A11y.description(pin.accessibleItem), "hidden text")

        // A wrong PIN, typed and pressed as a screen reader would.
        typePin(cover, "0000")
        verify(A11y.press(findChild(cover, "BtnUnlock")))
        tryVerify(() => !lock.busy && lock.message !== "", 30000)
        compare(A11y.name(findChild(cover, "lblLockMessage")), "Wrong PIN.")
        verify(lock.locked)
        compare(pin.text, "")

        // Forgot PIN asks first; Cancel leaves everything as it was.
        verify(A11y.press(findChild(cover, "BtnForgotPin")))
        const asked = A11y.showing(cover)
        verify(asked.indexOf("Button: Sign out and clear") >= 0, asked.join(" | "))
        verify(A11y.press(findChild(cover, "BtnForgotNo")))
        verify(lock.enabled)

        // The right PIN gives the screen back.
        typePin(cover, "2468")
        verify(A11y.press(findChild(cover, "BtnUnlock")))
        tryVerify(() => !lock.locked, 30000)
        const after = A11y.showing(cover)
        verify(after.indexOf("Button: Approve") >= 0, after.join(" | "))
        verify(after.indexOf("Button: Unlock") < 0, after.join(" | "))

        // Its settings cover the screen too, until closed.
        lock.openSetup()
        const setup = A11y.showing(cover)
        verify(setup.indexOf("Button: Change PIN") >= 0, setup.join(" | "))
        verify(setup.indexOf("EditableText: New PIN") >= 0, setup.join(" | "))
        verify(setup.indexOf("Button: Remove PIN") >= 0, setup.join(" | "))
        verify(setup.indexOf("Button: 5 minutes") >= 0, setup.join(" | "))
        for (const line of setup)
            verify(line.indexOf("Approve") < 0, "beneath: " + line)
        verify(A11y.press(findChild(cover, "BtnLockAfter5")))
        compare(lock.lockAfterMinutes, 5)
        verify(A11y.state(findChild(cover, "BtnLockAfter5")).checked)
        verify(!A11y.state(findChild(cover, "BtnLockAfter0")).checked)
        verify(A11y.press(findChild(cover, "BtnLockAfter5")))
        verify(A11y.state(findChild(cover, "BtnLockAfter5")).checked)
        verify(A11y.press(findChild(cover, "BtnLockAfter1")))
        compare(lock.lockAfterMinutes, 1)
        verify(!A11y.state(findChild(cover, "BtnLockAfter5")).checked)
        verify(A11y.press(findChild(cover, "BtnCloseLockSetup")))
        verify(!lock.setupOpen)
        verify(A11y.showing(cover).indexOf("Button: Approve") >= 0)
    }
}
