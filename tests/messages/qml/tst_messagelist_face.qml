import QtQuick
import QtTest
import Revez.Core
import Revez.TestSupport
import Revez.Test.A11y
import "../../support/qml"

// The message list's face over the real logic: rows in their colours and weights, the
// reading panel sliding in over the list, and what screen readers get.
FaceTestCase {
    id: testCase
    name: "MessageListFace"
    views: "qrc:/qt/qml/Revez/Messages/Views/"

    function message(id, read, level, title) {
        return { msg_id: id, msg_read: read, msg_important: level, msg_sender_name: "Finance",
                 msg_title: title, msg_message: "Invoices must be approved by the 28th.",
                 msg_startdate: "2024-03-05 08:30:00", msg_enddate: "2024-03-12 18:00:00",
                 msg_day_count: 7 }
    }
    function openList(rows) {
        const face = openFace("MessageList_View", {}, { code: 200, message_list: rows })
        const list = findChild(face, "LstMessage")
        verify(list)
        compare(list.count, rows.length)
        return face
    }
    function fontOf(row, name) {
        return findChild(row, name).font
    }

    function test_rows_show_level_and_read_state() {
        const face = openList([message(1, "0", "3", "Maintenance tonight"),
                               message(2, 1, "2", "Stock take")])
        const list = findChild(face, "LstMessage")
        const unread = rowOf(list, 0)
        compare(unread.fillColor, Qt.color("#f2bebe"))
        compare(String(findChild(unread, "imgIcon").source), "qrc:/assets/images/IconMessageClose.png")
        compare(findChild(unread, "lblMsgTitle").text, "Maintenance tonight")
        compare(findChild(unread, "lblUserLoginName").text, "Finance")
        compare(findChild(unread, "lblMsgTitle").textFormat, Text.PlainText)
        for (const name of ["lblFrom", "lblUserLoginName", "lblMsgTitle"])
            verify(fontOf(unread, name).bold, name)
        compare(A11y.name(unread), "Maintenance tonight")
        compare(A11y.description(unread), "From Finance, unread")
        compare(A11y.role(unread), "ListItem")

        const read = rowOf(list, 1)
        compare(read.fillColor, Qt.color("#94b8da"))
        compare(String(findChild(read, "imgIcon").source), "qrc:/assets/images/IconMessageOpen.png")
        verify(!fontOf(read, "lblMsgTitle").bold)
        compare(A11y.description(read), "From Finance, read")

        // Opened, the row shows it read at once.
        mouseClick(unread)
        compare(face.logic.state, "reading")
        const redrawn = rowOf(list, 0)
        compare(String(findChild(redrawn, "imgIcon").source), "qrc:/assets/images/IconMessageOpen.png")
        for (const name of ["lblFrom", "lblUserLoginName", "lblMsgTitle"])
            verify(!fontOf(redrawn, name).bold, name)
        compare(A11y.description(redrawn), "From Finance, read")
    }

    // Rows are reused as the list scrolls: each still shows its own level's colour and
    // its own read state.
    function test_reused_rows_keep_their_own_colour() {
        const levels = ["1", "2", "3", 2, "9", null]
        const colours = ["#c7d4e1", "#94b8da", "#f2bebe", "#94b8da", "#c7d4e1", "#c7d4e1"]
        const rows = []
        for (let i = 0; i < 60; ++i)
            rows.push(message(i, i % 4 === 0 ? "1" : "0", levels[i % levels.length], "Message " + i))
        const face = openList(rows)
        const list = findChild(face, "LstMessage")
        for (const end of [false, true]) {
            if (end)
                list.positionViewAtEnd()
            list.forceLayout()
            let seen = 0
            const items = list.contentItem.children
            for (let k = 0; k < items.length; ++k) {
                const row = items[k]
                if (row.index === undefined || !row.visible)
                    continue
                ++seen
                compare(row.fillColor, Qt.color(colours[row.index % levels.length]), "row " + row.index)
                compare(findChild(row, "lblMsgTitle").text, "Message " + row.index)
                compare(findChild(row, "lblMsgTitle").font.bold, row.index % 4 !== 0, "row " + row.index)
            }
            verify(seen > 3)
        }
    }

    function test_reading_panel() {
        const face = openList([message(1, "0", "3", "Maintenance tonight"), message(2, "0", "1", "Other")])
        const list = findChild(face, "LstMessage")
        const panel = findChild(face, "readingPanel")
        verify(!panel.visible)
        mouseClick(rowOf(list, 0))
        tryVerify(() => panel.openness === 1, 5000, "the slide has ended")
        compare(panel.color, Qt.color("#f2bebe"))
        compare(panel.x, face.width - panel.width)
        compare(findChild(panel, "msg_title").text, "Maintenance tonight")
        compare(findChild(panel, "msg_sender_name").text, "From Finance")
        compare(findChild(panel, "msg_period").text, "2024-03-05 to 2024-03-12")
        compare(findChild(panel, "msg_day_count").text, "Days: 7")
        compare(findChild(panel, "msg_message").text, "Invoices must be approved by the 28th.")
        compare(findChild(panel, "msg_message").textFormat, Text.PlainText)
        compare(A11y.name(panel), "Maintenance tonight")
        compare(A11y.name(findChild(panel, "msg_message")), "Invoices must be approved by the 28th.")
        // Only the reading panel slides in; the bar wears its way-out look.
        compare(findChild(face, "settingPanel").openness, 0)
        compare(findChild(face, "actionBar").barState, "setting")
        verify(!list.enabled)
        // The open panel covers the list, not the bar: its way out stays in reach.
        const wayOut = findChild(face, "BtnSettingBack")
        verify(A11y.state(wayOut).showing, "the bar's button shows")
        verify(!A11y.state(findChild(face, "LstMessage")).showing, "the list is covered")
        verify(A11y.state(findChild(panel, "msg_title")).showing)

        // A turn while open: the panel takes its place at the new size.
        face.width = 900
        face.height = 600
        tryCompare(panel, "x", 900 - panel.width)
        compare(face.logic.state, "reading")

        // The bar's button closes it; the list comes back once the panel is out.
        mouseClick(findChild(face, "BtnSettingBack"))
        compare(face.logic.state, "normal")
        tryCompare(list, "enabled", true)
        compare(panel.openness, 0)
        compare(findChild(face, "actionBar").barState, "normal")
    }

    // A finger moving over the list closes the panel, once it has been open a moment.
    function test_finger_move_closes_after_a_moment() {
        const face = openList([message(1, "1", "1", "A")])
        const list = findChild(face, "LstMessage")
        const main = findChild(face, "GrpMain")
        mouseClick(rowOf(list, 0))
        const drag = () => {
            mousePress(main, 20, 200)
            mouseMove(main, 60, 260, -1, Qt.LeftButton)
            mouseRelease(main, 60, 260)
        }
        drag()
        compare(face.logic.state, "reading")
        // A later drag closes it, once the moment has passed (however slowly it passes).
        tryVerify(() => { drag(); return face.logic.state === "normal" }, 10000,
                  "a drag closes the panel")
    }

    // From the setting panel to the reading panel and back: one panel at a time.
    function test_setting_panel_then_reading_panel() {
        const face = openList([message(1, "1", "2", "A")])
        const setting = findChild(face, "settingPanel")
        const reading = findChild(face, "readingPanel")
        face.logic.settingButtonHandler()
        tryVerify(() => setting.openness === 1, 5000, "the slide has ended")
        face.logic.settingButtonHandler()
        tryCompare(setting, "openness", 0)
        tryCompare(face.logic, "listEnabled", true)
        mouseClick(rowOf(findChild(face, "LstMessage"), 0))
        tryVerify(() => reading.openness === 1, 5000, "the slide has ended")
        compare(setting.openness, 0)
        compare(reading.color, Qt.color("#94b8da"))
    }

    // The level and read chips, each with its count, and the search over the title, the
    // text and the sender; a tap on a found row opens that message.
    function test_level_and_read_chips_and_search() {
        const face = openList([message(1, "0", "3", "Maintenance tonight"),
                               message(2, 1, "2", "Stock take"),
                               message(3, "0", "2", "Café opening")])
        const list = findChild(face, "LstMessage")
        const unread = findChild(face, "chip_1_Unread")
        compare(A11y.name(unread), "Unread, 2")
        compare(A11y.name(findChild(face, "chip_0_2")), "Level 2, 2")
        verify(A11y.press(findChild(face, "chip_0_2")))
        compare(list.count, 2)
        compare(A11y.name(findChild(face, "chip_1_Unread")), "Unread, 1")
        verify(A11y.press(findChild(face, "chip_1_Unread")))
        compare(list.count, 1)
        compare(A11y.name(rowOf(list, 0)), "Café opening")
        verify(A11y.press(findChild(face, "chip_1_Unread")))
        verify(A11y.press(findChild(face, "chip_0_2")))
        compare(list.count, 3)

        // Sorted by title, descending.
        verify(A11y.press(findChild(face, "BtnSort")))
        const menu = findChild(face, "sortMenu")
        tryVerify(() => menu.opened, 2000, "the menu opens")
        const byTitle = findChild(menu.contentItem, "sortChoice4")
        compare(A11y.name(byTitle), "Title descending")
        verify(A11y.press(byTitle))
        compare(A11y.name(rowOf(list, 0)), "Stock take")
        compare(A11y.name(rowOf(list, 2)), "Café opening")

        // The message's own text is searched too.
        verify(A11y.act(findChild(face, "txtSearchAccessible"), "SetFocus"))
        for (const c of "28TH CAFE")
            keyClick(c)
        compare(list.count, 1)
        compare(findChild(rowOf(list, 0), "lblMsgTitle").text, "<b><u>Café</u></b> opening")
        mouseClick(rowOf(list, 0))
        compare(face.logic.state, "reading")
        compare(face.logic.msg_title, "Café opening")
        tryVerify(() => Fixture.lastField("msg_id") === "3", 2000, "the read mark of the row opened")
    }
}
