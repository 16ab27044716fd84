import QtQuick
import QtTest
import Revez.TestSupport

// A face test over the real logic of a signed-in screen (the C++ side: FaceTestMain.h).
// Each test starts afresh; openFace() pushes a screen with its row, answers its first
// request, and shows its face:
//
//     FaceTestCase {
//         name: "ApprovalLists"
//         function test_rows() {
//             const face = openFace("WFList_View", {}, { code: 200, wf_list: [...] })
//             compare(findChild(face, "LstWf").count, 3)
//         }
//     }
TestCase {
    id: testCase

    width: 600
    height: 900
    visible: true
    when: windowShown

    // One layout unit in pixels, as the executable sets the density.
    readonly property real unit: 1.5
    // Where a module's faces lie, for a screen's name.
    property string views: "qrc:/qt/qml/Revez/Approvals/Views/"

    function init() {
        Fixture.reset()
    }

    // The face of a screen already pushed (Fixture.open), at the test's size.
    function showFace(screen, logic) {
        const comp = Qt.createComponent(views + screen + ".qml")
        compare(comp.status, Component.Ready, comp.errorString())
        const face = createTemporaryObject(comp, testCase,
                                           { logic: logic, width: testCase.width,
                                             height: testCase.height })
        verify(face, screen)
        return face
    }

    // Pushes the screen with `row`, answers its first request with `reply`, shows its face
    // and waits for "normal" and for the face to be laid out.
    function openFace(screen, row, reply) {
        Fixture.queueJson(reply)
        const logic = Fixture.open(screen, row)
        verify(logic, screen)
        const face = showFace(screen, logic)
        tryCompare(logic, "state", "normal")
        waitForLayout(face)
        return face
    }

    // Whether `item` or an item within it still waits for its layout (a polish): its
    // positions and sizes are not yet the ones it shows.
    function layoutPending(item) {
        if (isPolishScheduled(item))
            return true
        for (let i = 0; i < item.children.length; ++i) {
            if (layoutPending(item.children[i]))
                return true
        }
        return false
    }

    // Waits until everything within `item` is laid out, so that sizes read and clicks
    // land where the items show; a reply or a state change may have moved them.
    function waitForLayout(item) {
        tryVerify(() => !testCase.layoutPending(item), 5000, "the face is laid out")
    }

    // The row of a ListView at `index`, once laid out.
    function rowOf(list, index) {
        list.forceLayout()
        const items = list.contentItem.children
        for (let i = 0; i < items.length; ++i) {
            if (items[i].index === index)
                return items[i]
        }
        return null
    }
}
