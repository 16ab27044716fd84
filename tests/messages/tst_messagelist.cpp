/*
 * Drives the broadcast message screen by calling its handlers directly, then compares its state,
 * its rows and the requests that reached a scripted HTTP server. init() builds a new signed-in
 * fixture for every test function and data row, so request counts start afresh; signing in is not
 * counted, and the list request is number one. Replies have to be queued before the step that
 * sends the request. Tests that need a filled list start with openWith(), which leaves the screen
 * "normal" and the reply queue empty. Once a panel has been closed, slideOutFinished() has to be
 * called by hand before the list takes taps again.
 */
#include "MessageList_View.h"
#include "MessageScreens.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QElapsedTimer>
#include <QJsonArray>

// The broadcast message list over real HTTP against the scripted server: the list
// request, the read marks, the colours, the reading panel and the back key.
class TestMessageList : public QObject
{
    Q_OBJECT

    static QJsonObject message(const QJsonValue &id, const QJsonValue &read,
                               const QJsonValue &level, const QString &title = QStringLiteral("T"))
    {
        // The id, read mark and level are passed as raw JSON values, because the tests send them
        // as text, number, boolean or null. The remaining fields are fixed, so the panel checks
        // can compare against them.
        return {{"msg_id", id},
                {"msg_read", read},
                {"msg_important", level},
                {"msg_sender_name", "Finance"},
                {"msg_title", title},
                {"msg_message", "Invoices by the 28th."},
                {"msg_startdate", "2024-03-05 08:30:00"},
                {"msg_enddate", "2024-03-12 18:00:00"},
                {"msg_day_count", 7}};
    }

    // Opens the list with these rows; the request is answered and the screen is "normal".
    MessageList_View *openWith(const QJsonArray &rows)
    {
        // Opening the screen sends the list request at once, so the reply has to be waiting
        // already.
        fx->server.queueJson({{"code", 200}, {"message_list", rows}});
        auto *list = fx->open<MessageList_View>(QStringLiteral("MessageList_View"));
        // A QVERIFY cannot be used here, since it returns without a value; a null pointer carries
        // the failure to the caller, which checks it.
        if (!list || !SignedInFixture::settle(list) || list->state() != QLatin1String("normal"))
            return nullptr;
        // Replies queued later by a test then go to the requests that follow, such as the read
        // marks. The requests already received stay counted.
        fx->server.clearQueue();
        return list;
    }

    int marks() const
    {
        // Counts by path, so the list request that precedes the marks is left out.
        return int(
            fx->server.requestsFor(QStringLiteral("/revezezazid/message/updateRead")).size());
    }

private slots:
    void init()
    {
        // If the check below fails, Qt Test skips the test function and goes on to the next, so no
        // test runs without a started fixture.
        fx.reset(new SignedInFixture(MessageScreens::registerAll));
        QVERIFY(fx->started);
    }
    // Also called after a failed test, so nothing of its fixture reaches the next one.
    void cleanup() { fx.reset(); }

    void listRequestAndRowsInOrder()
    {
        const QJsonArray rows {message(1, "0", "3", "First"), message(2, "1", "1", "Second")};
        // The code comes as text here and as a number in openWith(); both have to be taken as
        // success.
        fx->server.queueJson({{"code", "200"}, {"message_list", rows}});
        auto *list = fx->open<MessageList_View>(QStringLiteral("MessageList_View"));
        QVERIFY(list);
        // Has to be checked before settle(): the event loop has not yet run, so the answer cannot
        // have been handled.
        QCOMPARE(list->state(), QStringLiteral("loading"));
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/message/getMessageList"));
        // The names are compared in order, which is what lets the lines below pick the values by
        // position.
        QCOMPARE(r.names(), QStringList({"comp_id", "user_no", "role_no", "app_secret"}));
        QCOMPARE(r.fields.at(0).second, QStringLiteral("C1"));
        QCOMPARE(r.fields.at(1).second, QStringLiteral("15"));
        QCOMPARE(r.fields.at(2).second, QStringLiteral("3"));
        QCOMPARE(r.fields.at(3).second, ShareData::appSecret());
        QCOMPARE(list->rows()->count(), 2);
        QCOMPARE(list->rows()->value(0, "msg_title").toString(), QStringLiteral("First"));
        QCOMPARE(list->rows()->value(1, "msg_title").toString(), QStringLiteral("Second"));
        // "read" is worked out from msg_read: "0" gives false and "1" gives true.
        QCOMPARE(list->rows()->value(0, "read").toBool(), false);
        QCOMPARE(list->rows()->value(1, "read").toBool(), true);
    }

    // An answer with a code other than 200 is not treated as a fault. The screen shows its own
    // fixed sentence instead of the server's text, and closing it goes back to the menu without a
    // second request, so the count stays at 1.
    void otherCodeSaysNoMessageAndLeaves()
    {
        fx->server.queueJson({{"code", 404}, {"message", "No messages right now."}});
        auto *list = fx->open<MessageList_View>(QStringLiteral("MessageList_View"));
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("empty"));
        QCOMPARE(list->alert_detail(), QStringLiteral("No Message right now, thank you."));
        list->emptyCloseHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(fx->server.count(), 1);
    }

    // Every closing of the fault alert asks again, until the list comes.
    void faultAsksAgainOnEveryClose()
    {
        // Two faults stand before the good reply, so attempts 1 and 2 end in the alert and request
        // 3 brings the list.
        fx->server.queueFault(ScriptedServer::Fault::Close);
        fx->server.queueFault(ScriptedServer::Fault::HttpError);
        fx->server.queueJson({{"code", 200}, {"message_list", QJsonArray {message(1, "0", "1")}}});
        auto *list = fx->open<MessageList_View>(QStringLiteral("MessageList_View"));
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QVERIFY(SignedInFixture::settle(list));
            QCOMPARE(list->state(), QStringLiteral("alert"));
            QCOMPARE(list->alert_detail(), QStringLiteral("Fail, please try again."));
            // The count equals the attempt number, which shows that no new request goes out while
            // the alert is still open.
            QCOMPARE(fx->server.count(), attempt);
            list->alertCloseHandler();
            // The state changes to "loading" inside the handler itself; settle() in the next round
            // then waits for the new answer.
            QCOMPARE(list->state(), QStringLiteral("loading"));
        }
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        QCOMPARE(list->rows()->count(), 1);
        QCOMPARE(fx->server.count(), 3);
    }

    // The colour goes by the level's value; anything but 1, 2 or 3 takes level 1's, so a
    // row never shows a colour it does not own.
    void levelColours_data()
    {
        // The column holds a QJsonValue so that the text "2" and the number 2 remain separate
        // cases.
        QTest::addColumn<QJsonValue>("level");
        QTest::addColumn<QString>("colour");
        QTest::newRow("text 1") << QJsonValue("1") << "#c7d4e1";
        QTest::newRow("text 2") << QJsonValue("2") << "#94b8da";
        QTest::newRow("text 3") << QJsonValue("3") << "#f2bebe";
        QTest::newRow("number 2") << QJsonValue(2) << "#94b8da";
        QTest::newRow("number 3") << QJsonValue(3) << "#f2bebe";
        QTest::newRow("text 4") << QJsonValue("4") << "#c7d4e1";
        QTest::newRow("number 0") << QJsonValue(0) << "#c7d4e1";
        // A fraction must not be cut down to 2, which would give #94b8da.
        QTest::newRow("2.5") << QJsonValue(2.5) << "#c7d4e1";
        QTest::newRow("words") << QJsonValue("urgent") << "#c7d4e1";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "#c7d4e1";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "#c7d4e1";
    }
    void levelColours()
    {
        QFETCH(QJsonValue, level);
        QFETCH(QString, colour);
        // After a row of another colour, in the list and in the panel alike.
        QJsonObject row = message(9, "0", level);
        // Takes the key out altogether, which is a different case from a key holding null.
        if (level.isUndefined())
            row.remove("msg_important");
        // The first row has level 3, whose colour differs from the level 1 fallback. A colour
        // carried over from the row before would therefore show up as #f2bebe in the second row.
        auto *list = openWith({message(8, "1", "3"), row});
        QVERIFY(list);
        QCOMPARE(list->rows()->value(0, "colour").value<QColor>().name(),
                 QStringLiteral("#f2bebe"));
        QCOMPARE(list->rows()->value(1, "colour").value<QColor>().name(), colour);
        list->listClickHandler(0);
        QCOMPARE(list->ClrBackground().name(), QStringLiteral("#f2bebe"));
        // The back key closes the panel, but the list is enabled again only after the slide-out
        // has ended. Both calls are needed before row 1 can be tapped.
        list->backKeyHandler();
        list->slideOutFinished();
        list->listClickHandler(1);
        QCOMPARE(list->state(), QStringLiteral("reading"));
        QCOMPARE(list->ClrBackground().name(), colour);
    }

    void openingAnUnreadMessage()
    {
        // The second row is unread with the number 0 and has a text id, so the request must carry
        // "m-77" unchanged. The row before it is already read and has another title, so taking the
        // wrong row would show.
        auto *list = openWith({message(1, "1", "1"), message("m-77", 0, "2", "Stock take")});
        QVERIFY(list);
        list->listClickHandler(1);
        QCOMPARE(list->state(), QStringLiteral("reading"));
        // Shown read at once, whatever the server will say.
        QCOMPARE(list->rows()->value(1, "read").toBool(), true);
        QCOMPARE(list->msg_title(), QStringLiteral("Stock take"));
        QCOMPARE(list->msg_sender_name(), QStringLiteral("Finance"));
        QCOMPARE(list->msg_message(), QStringLiteral("Invoices by the 28th."));
        // Only the date part is shown: "2024-03-05 08:30:00" becomes "2024-03-05".
        QCOMPARE(list->msg_startdate(), QStringLiteral("2024-03-05"));
        QCOMPARE(list->msg_enddate(), QStringLiteral("2024-03-12"));
        // The server sent the number 7; the panel gives it as text.
        QCOMPARE(list->msg_day_count(), QStringLiteral("7"));

        // Request 1 was the list and request 2 is the read mark, so last() below is the mark.
        QVERIFY(fx->server.waitForCount(2));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/message/updateRead"));
        QCOMPARE(r.names(), QStringList({"comp_id", "user_no", "msg_id", "app_secret"}));
        QCOMPARE(r.field("comp_id"), QStringLiteral("C1"));
        QCOMPARE(r.field("user_no"), QStringLiteral("15"));
        QCOMPARE(r.field("msg_id"), QStringLiteral("m-77"));
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
    }

    void readMarkIsSentOncePerUnreadMessage_data()
    {
        // Just the number 1 and the text "1" count as read and need no mark. Other values, even
        // true and "1.0", count as unread and cause exactly one mark.
        QTest::addColumn<QJsonValue>("read");
        QTest::addColumn<int>("marks");
        QTest::newRow("number 1") << QJsonValue(1) << 0;
        QTest::newRow("text 1") << QJsonValue("1") << 0;
        QTest::newRow("text 0") << QJsonValue("0") << 1;
        QTest::newRow("number 0") << QJsonValue(0) << 1;
        QTest::newRow("text 1.0") << QJsonValue("1.0") << 1;
        QTest::newRow("true") << QJsonValue(true) << 1;
        QTest::newRow("empty") << QJsonValue("") << 1;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 1;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 1;
    }
    void readMarkIsSentOncePerUnreadMessage()
    {
        QFETCH(QJsonValue, read);
        QFETCH(int, marks);
        QJsonObject row = message(5, read, "1");
        if (read.isUndefined())
            row.remove("msg_read");
        auto *list = openWith({row});
        QVERIFY(list);
        // Opened twice: the first opening marks it, the second finds it read.
        for (int i = 0; i < 2; ++i) {
            list->listClickHandler(0);
            QCOMPARE(list->state(), QStringLiteral("reading"));
            // A true result means the screen used the key itself, to close its panel.
            QVERIFY(list->backKeyHandler());
            QCOMPARE(list->state(), QStringLiteral("normal"));
            list->slideOutFinished();
        }
        // Leaves time for a second, unwanted mark to arrive before they are counted.
        QTest::qWait(100);
        // The fetched local variable hides the member function of the same name, hence this->.
        QCOMPARE(this->marks(), marks);
        QVERIFY(list->rows()->value(0, "read").toBool());
    }

    // Neither the mark's refusal nor its fault is told; each opened message sends its own.
    void readMarksAreNeverReported()
    {
        auto *list = openWith({message(1, "0", "1"), message(2, "0", "1"), message(3, "0", "1")});
        QVERIFY(list);
        // These come after openWith(), which would have emptied the queue. There is one for each
        // of the three marks: an ordinary answer, a closed connection and an error code.
        fx->server.queueJson({{"code", 200}}, 400);
        fx->server.queueFault(ScriptedServer::Fault::Close);
        fx->server.queueJson({{"code", 500}, {"message", "No"}});
        for (int row = 0; row < 3; ++row) {
            list->listClickHandler(row);
            QCOMPARE(list->state(), QStringLiteral("reading"));
            list->backKeyHandler();
            list->slideOutFinished();
        }
        // Four requests are the list request plus three marks.
        QVERIFY(fx->server.waitForCount(4));
        // Gives the answers time to come in, so that an alert or a state change caused by one of
        // them would be seen below.
        QTest::qWait(600);
        QCOMPARE(marks(), 3);
        QStringList ids;
        for (const auto &r : fx->server.requestsFor("/revezezazid/message/updateRead"))
            ids << r.field("msg_id");
        // The ids went in as numbers and arrive as form text, in the order in which the rows were
        // opened.
        QCOMPARE(ids, QStringList({"1", "2", "3"}));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        QCOMPARE(list->alert_detail(), QString());
        for (int row = 0; row < 3; ++row)
            QVERIFY(list->rows()->value(row, "read").toBool());
    }

    void backKeyClosesThePanelThenLeaves()
    {
        auto *list = openWith({message(1, "1", "1")});
        QVERIFY(list);
        list->listClickHandler(0);
        QCOMPARE(list->state(), QStringLiteral("reading"));
        // The key goes through the navigation here, not straight to the list's handler, so the
        // test also shows who gets it first. The first press closes the panel and the list stays
        // on top; the second leaves for the menu, even though slideOutFinished() has not been
        // called.
        fx->nav.backKey();
        QCOMPARE(fx->nav.top(), list);
        QCOMPARE(list->state(), QStringLiteral("normal"));
        fx->nav.backKey();
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
    }

    void backKeyInOtherStates_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("stays");
        // "setting" is the one state in this table where the key closes something on the screen;
        // in the others it leaves at once.
        QTest::newRow("setting") << "setting" << true;
        QTest::newRow("loading") << "loading" << false;
        QTest::newRow("alert") << "alert" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("logout") << "logout" << false;
    }
    void backKeyInOtherStates()
    {
        QFETCH(QString, state);
        QFETCH(bool, stays);
        auto *list = openWith({message(1, "1", "1")});
        QVERIFY(list);
        // The state is set directly on a loaded list, so just the key's effect in that state is
        // tested, not the way into it.
        list->setState(state);
        fx->nav.backKey();
        if (stays) {
            QCOMPARE(fx->nav.top(), list);
            QCOMPARE(list->state(), QStringLiteral("normal"));
        } else {
            QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        }
    }

    // A finger move closes the reading panel only once it has been open a moment (the
    // move of the opening tap does not count); the setting panel closes at once.
    void fingerMoveClosesThePanelAfterAMoment()
    {
        auto *list = openWith({message(1, "1", "1")});
        QVERIFY(list);
        // Started before the tap, so the measured time is never shorter than the time the panel
        // was open, and the lower bound below cannot fail because of a late start.
        QElapsedTimer open;
        open.start();
        list->listClickHandler(0);
        list->mainAreaMoveHandler();
        QCOMPARE(list->state(), QStringLiteral("reading"));
        // Moves keep coming; the first one that closes the panel comes a moment after it
        // opened, never sooner, however slowly the machine runs (a coarse timer may end
        // up to 5 % early).
        QTRY_VERIFY((list->mainAreaMoveHandler(), list->state() == QLatin1String("normal")));
        QVERIFY(open.elapsed() >= MessageList_View::kMoveCloseDelayMs * 95 / 100);

        // No waiting here: the very first move after opening must close the setting panel.
        list->settingButtonHandler();
        QCOMPARE(list->state(), QStringLiteral("setting"));
        list->mainAreaMoveHandler();
        QCOMPARE(list->state(), QStringLiteral("normal"));
    }

    void settingButtonAndPanels()
    {
        auto *list = openWith({message(1, "1", "1"), message(2, "1", "1")});
        QVERIFY(list);
        list->listClickHandler(0);
        QVERIFY(!list->listEnabled());
        QVERIFY(list->panelOpen());
        // The list under the panel takes no tap.
        list->listClickHandler(1);
        QCOMPARE(list->msg_title(), QStringLiteral("T"));
        // Row 0 came already read, so opening it sent no mark and the list request is still the
        // only one.
        QCOMPARE(fx->server.count(), 1);
        // The bar's button closes the reading panel as it closes the setting panel.
        list->settingButtonHandler();
        QCOMPARE(list->state(), QStringLiteral("normal"));
        // The state is "normal" again while the panel is still sliding out, so a tap must not
        // reach the list yet. The state alone does not tell whether the list is enabled.
        QVERIFY(!list->listEnabled());
        list->slideOutFinished();
        QVERIFY(list->listEnabled());
        list->settingButtonHandler();
        QCOMPARE(list->state(), QStringLiteral("setting"));
        list->logoutButtonHandler();
        // Saying no goes back to the setting panel from which the question was asked, not to the
        // list.
        list->logoutNoHandler();
        QCOMPARE(list->state(), QStringLiteral("setting"));
        list->logoutButtonHandler();
        list->logoutYesHandler();
        // After a confirmed logout a single screen is left on the stack.
        QCOMPARE(fx->nav.depth(), 1);
    }

private:
    std::unique_ptr<SignedInFixture> fx;
};

// Runs on a plain QCoreApplication without a GUI, so the tests can use the screen's properties and
// handlers but cannot draw it.
QTEST_GUILESS_MAIN(TestMessageList)
#include "tst_messagelist.moc"
