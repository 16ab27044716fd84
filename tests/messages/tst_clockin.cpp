/*
 * Tests the clock-in screen by calling the handlers a face would call and reading back its
 * properties. Tests that send something queue what the scripted server is to answer before the
 * tap, so that it is waiting when the request arrives, and use settle() to wait until the loading
 * overlay has gone before they compare. Requests are counted on the server to show that something
 * was, or was not, sent. The field's text is followed as well, since a verdict empties it and a
 * failed request keeps it.
 */
#include "ClockIn_View.h"
#include "MessageScreens.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QSignalSpy>

// The clock-in screen over real HTTP against the scripted server: the identifier as it is
// sent, the verdict and fault lines, the null reply, its own loading overlay, the setting
// panel, logout, the scanner and the back key.
class TestClockIn : public QObject
{
    Q_OBJECT

    ClockIn_View *open() { return fx->open<ClockIn_View>(QStringLiteral("ClockIn_View")); }

    // Runs the event loop until the overlay is down or five seconds have passed. It is also true
    // when the overlay was never up, so tests that need proof of a request check the overlay or
    // the server's count as well.
    static bool settle(ClockIn_View *screen)
    {
        return QTest::qWaitFor([screen] { return !screen->loadingOverlay(); }, 5000);
    }

private slots:
    void init()
    {
        fx.reset(new SignedInFixture(MessageScreens::registerAll));
        // A failure here keeps Qt Test from running the test function, which would have no server
        // to talk to.
        QVERIFY(fx->started);
    }
    void cleanup() { fx.reset(); }

    void startsEmptyAndTheButtonFollowsTheField()
    {
        ClockIn_View *c = open();
        QVERIFY(c);
        QCOMPARE(c->title(), QStringLiteral("Student Time Attendance"));
        QCOMPARE(c->state(), QStringLiteral("normal"));
        QCOMPARE(c->previous_state(), QString());
        QVERIFY(!c->clockInEnabled());
        QCOMPARE(c->verdict(), QString());
        QCOMPARE(c->statusMessage(), QString());
        // Nothing to send while the field is empty.
        c->clockInButtonClickHandler();
        // Gives a request sent by mistake time to arrive before the count is read.
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 0);
        c->setTxtStudentID(QStringLiteral("4"));
        QVERIFY(c->clockInEnabled());
        c->setTxtStudentID(QString());
        QVERIFY(!c->clockInEnabled());
    }

    // What is sent for what was typed; a text that is no whole number of the 32-bit
    // range is not sent at all, and the field keeps it.
    void identifierAsSent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // "" when nothing goes out
        QTest::newRow("plain") << "1001"
                               << "1001";
        QTest::newRow("leading zeros") << "0042"
                                       << "42";
        QTest::newRow("trailing line break") << "1002\n"
                                             << "1002";
        QTest::newRow("blanks and lines around") << " \t\n77 \r\n"
                                                 << "77";
        QTest::newRow("plus sign") << "+5"
                                   << "5";
        QTest::newRow("negative") << "-12"
                                  << "-12";
        // The largest and smallest 32-bit values are sent; one step beyond either, 2147483648 and
        // -2147483649 below, is refused.
        QTest::newRow("largest") << "2147483647"
                                 << "2147483647";
        QTest::newRow("smallest") << "-2147483648"
                                  << "-2147483648";
        QTest::newRow("zero") << "000"
                              << "0";
        QTest::newRow("letters") << "12a4"
                                 << "";
        QTest::newRow("only letters") << "abc"
                                      << "";
        QTest::newRow("2147483648") << "2147483648"
                                    << "";
        QTest::newRow("-2147483649") << "-2147483649"
                                     << "";
        QTest::newRow("fraction") << "12.7"
                                  << "";
        // A whole number written another way is that number; a fraction is refused.
        QTest::newRow("zero fraction") << "12.0"
                                       << "12";
        QTest::newRow("exponent") << "1e3"
                                  << "1000";
        // Cutting off the fraction would bring this into range, so it shows that the fraction is
        // refused, not dropped.
        QTest::newRow("fraction of the largest") << "2147483647.5"
                                                 << "";
        QTest::newRow("inner blank") << "12 34"
                                     << "";
        QTest::newRow("two lines") << "12\n34"
                                   << "";
        QTest::newRow("blanks only") << "  \n"
                                     << "";
        QTest::newRow("sign only") << "-"
                                   << "";
        // Digits to Unicode, but not the ASCII digits 0 to 9, so nothing is sent.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << "";
    }
    void identifierAsSent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        ClockIn_View *c = open();
        c->setTxtStudentID(typed);
        // The button looks only at whether the field has text, so it is enabled even for blanks or
        // a lone sign; the number is checked at the tap.
        QVERIFY(c->clockInEnabled());
        // Queued for the refused rows too, where it stays unused because no request may go out.
        fx->server.queueJson({{"code", 200},
                              {"customer_display_name", "Tan Jia Hui"},
                              {"message", "Clocked in at 08:02."}});
        c->clockInButtonClickHandler();
        if (sent.isEmpty()) {
            // A refused text is turned down within the tap itself, without raising the overlay, so
            // there is no reply to wait for and the field keeps the text exactly as typed.
            QVERIFY(!c->loadingOverlay());
            QTest::qWait(50);
            QCOMPARE(fx->server.count(), 0);
            QCOMPARE(c->statusMessage(), QStringLiteral("Student ID must be a whole number"));
            QCOMPARE(c->txtStudentID(), typed);
            QCOMPARE(c->verdict(), QString());
            return;
        }
        QVERIFY(fx->server.waitForCount(1));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/attendance/clockIn"));
        // The lists are compared in order, so the fields have to be sent in this sequence.
        QCOMPARE(r.names(), QStringList({"comp_id", "user_no", "customer_code", "app_secret"}));
        QCOMPARE(r.field("comp_id"), QStringLiteral("C1"));
        QCOMPARE(r.field("user_no"), QStringLiteral("15"));
        // For "0042" this is 42: the number is sent, not the text.
        QCOMPARE(r.field("customer_code"), sent);
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
        QVERIFY(settle(c));
        // The status line shows the identifier as it was typed.
        QCOMPARE(c->statusMessage(), typed + " - Tan Jia Hui - Clocked in at 08:02.");
    }

    void verdicts_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("status");
        QTest::newRow("recorded") << QJsonObject {{"code", 200},
                                                  {"customer_display_name", "Nur Aisyah"},
                                                  {"message", "Clocked in at 08:02."}}
                                  << "Accepted"
                                  << "0042 - Nur Aisyah - Clocked in at 08:02.";
        // The text "200" counts the same as the number.
        QTest::newRow("recorded, code as text")
            << QJsonObject {{"code", "200"},
                            {"customer_display_name", "Nur Aisyah"},
                            {"message", "OK"}}
            << "Accepted"
            << "0042 - Nur Aisyah - OK";
        // A refusal shows the message without the student's name, even when the reply carries one.
        QTest::newRow("already clocked in")
            << QJsonObject {{"code", 409},
                            {"customer_display_name", "Nur Aisyah"},
                            {"message", "Already clocked in today at 08:02."}}
            << "Refused"
            << "0042 - Already clocked in today at 08:02.";
        QTest::newRow("unknown student")
            << QJsonObject {{"code", 404}, {"message", "Unknown student."}} << "Refused"
            << "0042 - Unknown student.";
        // A missing code counts as a refusal, and the missing message leaves the line ending after
        // the dash.
        QTest::newRow("no code, no message") << QJsonObject {} << "Refused"
                                             << "0042 - ";
    }
    void verdicts()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, verdict);
        QFETCH(QString, status);
        ClockIn_View *c = open();
        QSignalSpy overlay(c, &ClockIn_View::loadingOverlayChanged);
        c->setTxtStudentID(QStringLiteral("0042"));
        // The delay keeps the first request out while the overlay is checked and the second tap is
        // made.
        fx->server.queueJson(reply, 100);
        c->clockInButtonClickHandler();
        // Its own overlay, not a state of the screen.
        QVERIFY(c->loadingOverlay());
        QCOMPARE(c->state(), QStringLiteral("normal"));
        // A second tap while the first is out sends nothing.
        c->clockInButtonClickHandler();
        QVERIFY(settle(c));
        // Once up and once down; the second tap adds neither a change nor a request.
        QCOMPARE(overlay.count(), 2);
        QCOMPARE(fx->server.count(), 1);
        QCOMPARE(c->state(), QStringLiteral("normal"));
        QCOMPARE(c->verdict(), verdict);
        QCOMPARE(c->statusMessage(), status);
        // Emptied for the next student; the button waits for a character.
        QCOMPARE(c->txtStudentID(), QString());
        QVERIFY(!c->clockInEnabled());
        QCOMPARE(c->alert_detail(), QString());
    }

    // No reply: the status line says so; the identifier, the button and the last
    // verdict stay, so the user can tap again.
    void faultKeepsTheIdentifier_data()
    {
        QTest::addColumn<int>("fault");
        // These three all count as no reply: a 500 and a body that is not JSON are treated like a
        // closed connection.
        QTest::newRow("closed connection") << int(ScriptedServer::Fault::Close);
        QTest::newRow("HTTP 500") << int(ScriptedServer::Fault::HttpError);
        QTest::newRow("not JSON") << int(ScriptedServer::Fault::NotJson);
    }
    void faultKeepsTheIdentifier()
    {
        QFETCH(int, fault);
        ClockIn_View *c = open();
        c->setTxtStudentID(QStringLiteral("1001"));
        // A good reply comes first, so there is an Accepted verdict which the fault can be seen to
        // leave alone.
        fx->server.queueJson(
            {{"code", 200}, {"customer_display_name", "Haziq"}, {"message", "In."}});
        c->clockInButtonClickHandler();
        QVERIFY(settle(c));
        QCOMPARE(c->verdict(), QStringLiteral("Accepted"));

        c->setTxtStudentID(QStringLiteral("1002"));
        fx->server.queueFault(ScriptedServer::Fault(fault));
        c->clockInButtonClickHandler();
        // The count comes first: it proves that the fault met a real request and the tap was not
        // ignored.
        QVERIFY(fx->server.waitForCount(2));
        QVERIFY(settle(c));
        // The fault shows in the status line only; the screen stays in normal and raises no alert.
        QCOMPARE(c->statusMessage(), QStringLiteral("Please check your internet connection"));
        QCOMPARE(c->txtStudentID(), QStringLiteral("1002"));
        QVERIFY(c->clockInEnabled());
        QCOMPARE(c->verdict(), QStringLiteral("Accepted"));
        QCOMPARE(c->state(), QStringLiteral("normal"));
        QCOMPARE(c->alert_detail(), QString());

        // Tapped again, it goes out again.
        fx->server.queueJson({{"code", 200}, {"customer_display_name", "Tan"}, {"message", "In."}});
        c->clockInButtonClickHandler();
        QVERIFY(fx->server.waitForCount(3));
        QVERIFY(settle(c));
        QCOMPARE(c->statusMessage(), QStringLiteral("1002 - Tan - In."));
    }

    // The JSON text null is no verdict: the overlay goes and nothing else changes.
    void nullReplyChangesNothing()
    {
        ClockIn_View *c = open();
        c->setTxtStudentID(QStringLiteral("1001"));
        // Leaves Refused and a status line for 1001 on the screen, so that a change made to them
        // by the null reply to 1003 would show.
        fx->server.queueJson({{"code", 409}, {"message", "Already."}});
        c->clockInButtonClickHandler();
        QVERIFY(settle(c));
        c->setTxtStudentID(QStringLiteral("1003"));
        // Sent as raw text, with white space around the word, since a JSON object cannot stand for
        // null.
        fx->server.queueText(" null\n");
        c->clockInButtonClickHandler();
        QVERIFY(c->loadingOverlay());
        QVERIFY(settle(c));
        QCOMPARE(fx->server.count(), 2);
        QCOMPARE(c->verdict(), QStringLiteral("Refused"));
        QCOMPARE(c->statusMessage(), QStringLiteral("1001 - Already."));
        QCOMPARE(c->txtStudentID(), QStringLiteral("1003"));
        QVERIFY(c->clockInEnabled());
    }

    void settingPanelAndLogout()
    {
        ClockIn_View *c = open();
        c->settingButtonHandler();
        QCOMPARE(c->state(), QStringLiteral("setting"));
        // A finger move leaves the panel open here.
        c->mainAreaMoveHandler();
        QCOMPARE(c->state(), QStringLiteral("setting"));
        c->logoutButtonHandler();
        QCOMPARE(c->state(), QStringLiteral("logout"));
        // Answering No goes back to the state the question was asked from, here the open panel.
        c->logoutNoHandler();
        QCOMPARE(c->state(), QStringLiteral("setting"));
        // The same handler closes the panel when it is open.
        c->settingButtonHandler();
        QCOMPARE(c->state(), QStringLiteral("normal"));
        // Asked again from normal; Yes takes every screen but the bottom one off the stack.
        c->logoutButtonHandler();
        c->logoutYesHandler();
        QCOMPARE(fx->nav.depth(), 1);
    }

    void backLeavesUnlessTheScannerIsOpen()
    {
        ClockIn_View *c = open();
        c->setTxtStudentID(QStringLiteral("12"));
        c->scannerButtonClickHandler();
        QVERIFY(c->scannerOpen());
        // With the scanner open the key closes only the scanner; the screen and its text stay.
        fx->nav.backKey();
        QCOMPARE(fx->nav.top(), c);
        QVERIFY(!c->scannerOpen());
        QCOMPARE(c->txtStudentID(), QStringLiteral("12"));

        // A code read fills the field and closes the scanner; a late one changes nothing.
        c->scannerButtonClickHandler();
        c->scanDoneHandler(QStringLiteral("1007"));
        QVERIFY(!c->scannerOpen());
        QCOMPARE(c->txtStudentID(), QStringLiteral("1007"));
        QVERIFY(c->clockInEnabled());
        c->scanDoneHandler(QStringLiteral("9999"));
        QCOMPARE(c->txtStudentID(), QStringLiteral("1007"));
        c->scannerButtonClickHandler();
        c->scanCancelHandler();
        QVERIFY(!c->scannerOpen());
        QCOMPARE(c->txtStudentID(), QStringLiteral("1007"));

        fx->nav.backKey();
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        // The first screen was left by the key, so c is pointed at a new one for the bar's turn.
        c = open();
        c->backButtonHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
    }

private:
    std::unique_ptr<SignedInFixture> fx;
};

QTEST_GUILESS_MAIN(TestClockIn)
#include "tst_clockin.moc"
