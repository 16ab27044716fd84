pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Revez.Ui
import Revez.Test

// A state's overlay handed to StateOverlay as an inline component of a file with
// `pragma ComponentBehavior: Bound`, as every face does: it is made when its state first
// comes, in the face's own context (its bindings reach the face's ids), shown while the
// state lasts, kept with what it holds for the next time, and given the focus.
TestCase {
    id: testCase
    name: "StateOverlay"
    width: 600
    height: 900
    visible: true
    when: windowShown

    Component {
        id: faceComp
        Item {
            id: face
            property alias overlay: overlay
            property string question: "Confirm select Approve ?"
            property int yeses: 0
            width: 600
            height: 900

            StateOverlay {
                id: overlay
                logic: faceLogic
                stateName: "confirm"
                sourceComponent: PopupConfirm {
                    objectName: "popupOwn"
                    detail: face.question
                    onYes: face.yeses++
                }
            }
            TestScreen {
                id: faceLogic
            }
        }
    }

    function test_made_in_the_faces_context_when_its_state_comes() {
        const face = createTemporaryObject(faceComp, testCase)
        verify(face)
        const overlay = face.overlay
        compare(overlay.item, null, "nothing is made before its state comes")
        verify(!overlay.visible)

        overlay.logic.state = "confirm"
        verify(overlay.item, "made when its state comes")
        verify(overlay.visible)
        compare(overlay.item.objectName, "popupOwn")
        compare(overlay.item.width, overlay.width)
        compare(overlay.item.height, overlay.height)
        // Its bindings reach the face that wrote it.
        compare(findChild(overlay.item, "lblDetail").text, "Confirm select Approve ?")
        face.question = "Confirm select Reject ?"
        compare(findChild(overlay.item, "lblDetail").text, "Confirm select Reject ?")
        mouseClick(findChild(overlay.item, "BtnYes"))
        compare(face.yeses, 1)
        // The overlay's own pick takes the focus: "No", so a stray Enter never confirms.
        tryVerify(() => findChild(overlay.item, "BtnNo").activeFocus)

        const made = overlay.item
        overlay.logic.state = "normal"
        verify(!overlay.visible)
        overlay.logic.state = "confirm"
        verify(overlay.item === made, "kept for the next time")

        // A screen may show it by itself, whatever its state.
        overlay.logic.state = "normal"
        overlay.alsoWhen = true
        verify(overlay.visible)
        overlay.alsoWhen = false
        verify(!overlay.visible)
    }
}
