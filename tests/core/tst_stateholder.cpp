/*
 * Drives screens, list and detail screens and a row model through their public calls and checks
 * what they send, which state they enter and what closing an alert does. A typical test opens a
 * screen from the fixture, declares an endpoint on it, queues answers on the scripted server,
 * sends, waits for the screen to settle and compares state and texts. Answers have to be queued
 * before the request they are meant for, and plainly queued ones are used up in the order they
 * were queued. The fixture is built anew for each test, so request counts start from zero.
 */
#include "DetailScreen.h"
#include "ListScreen.h"
#include "RequestFields.h"
#include "RowModel.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QJsonArray>
#include <QSignalSpy>

// A screen whose endpoints each test declares itself.
class HolderScreen : public Screen
{
    Q_OBJECT
public:
    // The using lines below make these base members public here, so a test can call them on the
    // screen from outside.
    HolderScreen(Navigator *navigator, const QVariant &data)
        : Screen(navigator, data)
    { }
    using Screen::askToConfirm;
    using StateHolder::endpoint;
    using StateHolder::takeRows;
};

// A list whose request is built from the screen's data, with a fault that only returns.
class DataList : public ListScreen
{
    Q_OBJECT
public:
    DataList(Navigator *navigator, const QVariant &data)
        : ListScreen(navigator, data, setup())
    { }
    // Static because its result is an argument to the base constructor, which runs before any
    // member of this object may be used.
    static Setup setup()
    {
        Setup s;
        s.path = QStringLiteral("x/list");
        s.rowsField = QStringLiteral("items");
        // Puts the field from the screen's data before the signed-in ones. With data {"code":
        // "HM-1"} the request carries code, comp_id, app_secret, in that order, which
        // listFieldsFromTheScreensData compares name by name.
        s.dataFields = [](const QVariant &data) {
            return RequestFields::fromRow(data.toJsonObject(), {"code"}) +
                RequestFields::signedIn({"comp_id", "app_secret"});
        };
        // Only the text is given. The label stays empty and the closing rule stays at its default,
        // so closing goes back to "normal" without a second request.
        s.fault = Alert {faultText()};
        return s;
    }
};

// A detail with a row whose value the screen sets from the row it was pushed with.
class RowDetail : public DetailScreen
{
    Q_OBJECT
public:
    RowDetail(Navigator *navigator, const QVariant &data)
        : DetailScreen(navigator, data, setup())
    {
        // Set in the constructor, so the label has its text before the record arrives. The row for
        // lblCode reads nothing from the record, and so the reply does not replace this value.
        setValue(QStringLiteral("lblCode"), rowText(QStringLiteral("code")));
    }
    static Setup setup()
    {
        Setup s;
        s.path = QStringLiteral("x/detail");
        s.recordField = QStringLiteral("rec");
        // The third part of a row says how its value is read from the record. It is empty for
        // lblCode, which the screen fills itself, while lblName takes the record's "name".
        s.rows = {{"lblCode", "Code:", {}}, {"lblName", "Name:", DetailScreen::field("name")}};
        return s;
    }
};

// Declared requests (fields, reactions, what closing an alert does), raw-bytes replies,
// the confirm step and the row model, over real HTTP against the scripted server.
class TestStateHolder : public QObject
{
    Q_OBJECT

    HolderScreen *open() { return fx->open<HolderScreen>(QStringLiteral("Holder")); }

    // OkAsText sends the code as the text "200" instead of the number, to check that both count as
    // success. The data tables carry these values as int and the test casts them back.
    enum class Answer { Ok, OkAsText, NotOk, Fault };
    // Queues one answer for a request still to come, so call it once per expected send and before
    // that send. A request that finds the queue empty gets {"code":200}.
    void answer(Answer a, int delayMs = 0)
    {
        switch (a) {
        case Answer::Ok:
            fx->server.queueJson({{"code", 200}, {"message", "fine"}}, delayMs);
            break;
        case Answer::OkAsText:
            fx->server.queueJson({{"code", "200"}}, delayMs);
            break;
        case Answer::NotOk:
            fx->server.queueJson({{"code", 409}, {"message", "Locked by Ben"}}, delayMs);
            break;
        case Answer::Fault:
            fx->server.queueFault(ScriptedServer::Fault::HttpError, delayMs);
            break;
        }
    }

private slots:
    void init()
    {
        // Runs before every test function and every data row. The screens are registered under the
        // names by which the tests open them.
        fx.reset(new SignedInFixture([](Navigator &nav) {
            nav.registerScreen<HolderScreen>(QStringLiteral("Holder"), QUrl());
            nav.registerScreen<DataList>(QStringLiteral("DataList"), QUrl());
            nav.registerScreen<RowDetail>(QStringLiteral("RowDetail"), QUrl());
        }));
        QVERIFY(fx->started);
    }
    // Runs after a failed check too, so answers left in the queue never reach the next test.
    void cleanup() { fx.reset(); }

    void signedInFieldsInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("values");
        // Data functions run before init(), so the secret is read here while no fixture exists.
        // The rows hold only as long as building the fixture leaves the secret unchanged.
        const QString s = ShareData::appSecret();
        QTest::newRow("secret last") << QStringList {"comp_id", "user_no", "role_no", "app_secret"}
                                     << QStringList {"comp_id", "user_no", "role_no", "app_secret"}
                                     << QStringList {"C1", "15", "3", s};
        QTest::newRow("secret first")
            << QStringList {"app_secret", "comp_id", "program_dir"}
            << QStringList {"app_secret", "comp_id", "program_dir"} << QStringList {s, "C1", "PD"};
        // An endpoint that lists no secret still sends it, once, at the end.
        QTest::newRow("secret left out")
            << QStringList {"user_no"} << QStringList {"user_no", "app_secret"}
            << QStringList {"15", s};
    }
    void signedInFieldsInTheirOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, values);
        HolderScreen *h = open();
        // The "doc" field comes first to show that a row's own fields and the signed-in ones keep
        // the order in which they were added.
        h->endpoint({.path = "x/list", .fields = [names] {
                         return RequestFields::fromRow({{"doc", 7}}, {"doc"}) +
                             RequestFields::signedIn(names);
                     }});
        h->send("x/list");
        QVERIFY(fx->server.waitForCount(1));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/x/list"));
        QCOMPARE(r.names(), QStringList {"doc"} + sent);
        // Index 0 is "doc", so the signed-in values start at 1. For "secret left out" that means
        // "15" at index 1 and the secret at index 2, though the endpoint named only user_no.
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(r.fields.at(i + 1).second, values.at(i));
    }

    void rowFieldsAsRequestText()
    {
        // Numbers turn into plain text, 15 into "15". A null and a name the row does not have both
        // give an empty value but keep their place, so four names asked for always yield four
        // fields.
        const auto fields = RequestFields::fromRow({{"n", 15}, {"t", "a b"}, {"z", QJsonValue()}},
                                                   {"n", "t", "z", "absent"});
        QCOMPARE(fields,
                 (ServerRequest::Fields {{"n", "15"}, {"t", "a b"}, {"z", ""}, {"absent", ""}}));
        // A similar name is not enough: role_no is one of the signed-in names, user_role is not.
        QVERIFY(RequestFields::isSignedInField("role_no"));
        QVERIFY(!RequestFields::isSignedInField("user_role"));
    }

    void serverComesFromTheSharedStateUnlessGiven()
    {
        ScriptedServer other;
        QVERIFY(other.start());
        HolderScreen *h = open();
        // The lambda refers to a local server, so this endpoint must not be used after the test
        // function returns.
        h->endpoint({.path = "register", .server = [&other] {
                         return other.address();
                     }});
        h->send("register");
        QVERIFY(other.waitForCount(1));
        // Checked after the other server has its request, so a zero here means the request went
        // there instead of to both.
        QCOMPARE(fx->server.count(), 0);
    }

    // Each row: how the endpoint reacts to an answer, what shows, and what closing does.
    void reactionsAndClosing_data()
    {
        QTest::addColumn<int>("answer");
        // 0 leaves success and fault at their defaults and gives only the not-success alert. 1
        // sets all three reactions, with the not-success one as a handler.
        QTest::addColumn<int>("config");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("closed"); // the top screen's state after closing, or "popped"
        QTest::addColumn<int>("sentAfter");
        QTest::newRow("success by default enters normal") << int(Answer::Ok) << 0 << "normal"
                                                          << ""
                                                          << "" << false << "" << 1;
        QTest::newRow("success alert, leaves") << int(Answer::OkAsText) << 1 << "alert"
                                               << "Done."
                                               << "Back" << true << "popped" << 1;
        // An alert marked empty shows in the state "empty" rather than "alert", and it is closed
        // through its own handler.
        QTest::newRow("not success, empty alert that leaves") << int(Answer::NotOk) << 0 << "empty"
                                                              << "Nothing here."
                                                              << "" << false << "popped" << 1;
        QTest::newRow("not success by handler, reply's message")
            << int(Answer::NotOk) << 1 << "alert"
            << "Locked by Ben"
            << "" << false << "normal" << 1;
        QTest::newRow("fault by default returns") << int(Answer::Fault) << 0 << "alert"
                                                  << "Fail, please try again."
                                                  << "" << false << "normal" << 1;
        // Closing puts the screen straight back to "loading" and the server sees a second request,
        // hence 2 in the last column.
        QTest::newRow("fault that sends again") << int(Answer::Fault) << 1 << "alert"
                                                << "Fail, please try again."
                                                << "Try Again" << false << "loading" << 2;
    }
    void reactionsAndClosing()
    {
        QFETCH(int, answer);
        QFETCH(int, config);
        QFETCH(QString, state);
        QFETCH(QString, detail);
        QFETCH(QString, label);
        QFETCH(bool, success);
        QFETCH(QString, closed);
        QFETCH(int, sentAfter);

        HolderScreen *h = open();
        // With config 0 these two settings are all the endpoint has, so a success or a fault shows
        // what happens by default.
        StateHolder::Endpoint e {
            .path = "x/act",
            .notSuccess = StateHolder::Alert {
                .text = "Nothing here.", .closing = StateHolder::AfterClose::Leave, .empty = true}};
        if (config == 1) {
            e.success = StateHolder::Alert {"Done.", "Back", StateHolder::AfterClose::Leave, true};
            // A handler gets the whole reply and can build its alert from it. It raises a text
            // alone, so closing returns to "normal" instead of leaving as the config 0 alert does.
            e.notSuccess = [h](const QJsonObject &reply) {
                h->raise({reply.value("message").toString()});
            };
            e.fault = StateHolder::Alert {StateHolder::faultText(), StateHolder::tryAgainLabel(),
                                          StateHolder::AfterClose::SendAgain};
        }
        h->endpoint(e);
        // The fetched variable named answer hides the method of the same name, so the method needs
        // this-> to be reached.
        this->answer(Answer(answer));
        h->send("x/act");
        // The state changes within send() itself, before any reply can be handled, and the state
        // it came from is noted for the way back.
        QCOMPARE(h->state(), QStringLiteral("loading"));
        QCOMPARE(h->previous_state(), QStringLiteral("normal"));
        QVERIFY(SignedInFixture::settle(h));
        QCOMPARE(h->state(), state);
        QCOMPARE(h->alert_detail(), detail);
        QCOMPARE(h->alert_close_string(), label);
        QCOMPARE(h->alert_success(), success);
        // Rows with an empty "closed" end in "normal" with nothing on show, so there is nothing to
        // close.
        if (closed.isEmpty())
            return;

        if (state == QLatin1String("empty"))
            h->emptyCloseHandler();
        else
            h->alertCloseHandler();
        // A screen that left is checked through the navigator alone; h is off the stack by then
        // and must not be used.
        if (closed == QLatin1String("popped")) {
            QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        } else {
            QCOMPARE(fx->nav.top(), h);
            QCOMPARE(h->state(), closed);
        }
        // First waits for the requests that should come, then 50 ms more, so that one too many
        // would be counted as well.
        QVERIFY(fx->server.waitForCount(sentAfter));
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), sentAfter);
        // The queued fault was used up by the first send, so the repeated one succeeds and config
        // 1's success alert appears.
        if (sentAfter > 1) {
            QVERIFY(SignedInFixture::settle(h)); // nothing queued: {"code":200}
            QCOMPARE(h->alert_detail(), QStringLiteral("Done."));
        }
    }

    void closingRulesLastOnlyForTheirAlert()
    {
        HolderScreen *h = open();
        // Only the fault reaction is declared, so the repeated request, which succeeds, ends in
        // "normal" with no alert that could bring a rule of its own.
        h->endpoint({.path = "x/act",
                     .fault = StateHolder::Alert {
                         StateHolder::faultText(), {}, StateHolder::AfterClose::SendAgain}});
        answer(Answer::Fault);
        h->send("x/act");
        QVERIFY(SignedInFixture::settle(h));
        // Uses up the SendAgain rule: this close sends request number two.
        h->alertCloseHandler();
        QVERIFY(fx->server.waitForCount(2));
        QVERIFY(SignedInFixture::settle(h));
        // A stray close with no alert up does nothing; an alert raised later without a rule
        // of its own returns to the state it noted.
        h->alertCloseHandler();
        h->emptyCloseHandler();
        QCOMPARE(h->state(), QStringLiteral("normal"));
        // Puts up an alert by setting the states directly, with no closing rule attached. If the
        // earlier SendAgain were still kept, closing would send a third request instead of
        // returning to "setting".
        h->setPrevious_state("setting");
        h->setState("alert");
        h->alertCloseHandler();
        QCOMPARE(h->state(), QStringLiteral("setting"));
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 2);
        QCOMPARE(fx->nav.top(), h);
    }

    // Loading calls out side by side: the state stays "loading" until the last of them
    // has answered, whichever answers first.
    void loadingEndsWithTheLastLoadingReply_data()
    {
        QTest::addColumn<int>("firstDelayMs");
        QTest::addColumn<int>("secondDelayMs");
        QTest::newRow("the first sent answers first") << 0 << 200;
        QTest::newRow("the second sent answers first") << 200 << 0;
        QTest::newRow("both at once") << 0 << 0;
    }
    void loadingEndsWithTheLastLoadingReply()
    {
        QFETCH(int, firstDelayMs);
        QFETCH(int, secondDelayMs);
        HolderScreen *h = open();
        int answered = 0;
        h->endpoint({.path = "first", .success = [&answered] {
                         ++answered;
                     }});
        h->endpoint({.path = "second", .success = [&answered] {
                         ++answered;
                     }});
        // Each state the screen enters, with the answers heard by then.
        QStringList trace;
        // Notes the state together with the number of reactions run so far, which shows the order
        // of the two as well as the states themselves.
        connect(h, &StateHolder::stateChanged, this,
                [&] { trace << QStringLiteral("%1@%2").arg(h->state()).arg(answered); });
        // These answers are tied to a path, so each delay stays with its own request even if the
        // two reach the server in the other order.
        fx->server.queueJsonFor("/revezezazid/first", {{"code", 200}}, firstDelayMs);
        fx->server.queueJsonFor("/revezezazid/second", {{"code", 200}}, secondDelayMs);
        h->send("first");
        h->send("second");
        QTRY_COMPARE(answered, 2);
        QTRY_COMPARE(h->state(), QStringLiteral("normal"));
        // Two entries only: the second send does not enter "loading" again, and the first reply
        // causes no "normal@1". The state goes back after the last reaction has run, as the 2
        // shows.
        QCOMPARE(trace, QStringList({"loading@0", "normal@2"}));
    }

    void withoutLoadingTheStateIsLeftAlone()
    {
        HolderScreen *h = open();
        int replies = 0;
        h->endpoint({.path = "mark",
                     .success = [&replies] { ++replies; },
                     .fault = StateHolder::Reaction::ignore(),
                     .loading = false});
        // Starts from "setting" because a wrong return to "normal" would go unseen on a screen
        // that was in "normal" all along.
        h->settingButtonHandler();
        answer(Answer::Ok, 50);
        answer(Answer::Fault);
        h->send("mark");
        // Checked while the answer is still held back for 50 ms, so this covers the time a call is
        // out.
        QCOMPARE(h->state(), QStringLiteral("setting"));
        QTRY_COMPARE(replies, 1);
        h->send("mark");
        QVERIFY(fx->server.waitForCount(2));
        // An ignored fault gives no signal to wait for, so the test allows it 100 ms to do
        // something it should not.
        QTest::qWait(100);
        QCOMPARE(h->state(), QStringLiteral("setting"));
        QCOMPARE(h->alert_detail(), QString());
    }

    // Calls side by side: a call still out is not dropped by the next, and each reports.
    void parallelCallsEachReport()
    {
        HolderScreen *h = open();
        QStringList heard;
        h->endpoint(
            {.path = "mark",
             .success = [&heard](const QJsonObject &r) { heard << r.value("message").toString(); },
             .fault = [&heard] { heard << "fault"; },
             .loading = false,
             .parallel = true});
        fx->server.queueJson({{"code", 200}, {"message", "slow"}}, 300);
        fx->server.queueFault(ScriptedServer::Fault::Close);
        fx->server.queueJson({{"code", 200}, {"message", "quick"}});
        // Waits for each request to arrive before sending the next, so the first gets the slow
        // answer, the second the closed connection and the third the quick one.
        for (int i = 0; i < 3; ++i) {
            h->send("mark");
            QVERIFY(fx->server.waitForCount(i + 1));
        }
        QTRY_COMPARE(heard.size(), 3);
        // The order of arrival depends on the delays and is not what is tested, so the list is
        // sorted before comparing.
        heard.sort();
        QCOMPARE(heard, QStringList({"fault", "quick", "slow"}));
        QCOMPARE(h->state(), QStringLiteral("normal"));
        // Each call goes once it has reported.
        QTRY_COMPARE(h->findChildren<ServerRequest *>().size(), 1);
    }

    // The loading overlay without a state: shown while the call is out, the state left
    // alone, gone before the reaction runs.
    void loadingOverlayWithoutAState()
    {
        HolderScreen *h = open();
        QList<bool> seen;
        // Both reactions note whether the overlay is still up at the moment they run, so the
        // expected list is false twice.
        h->endpoint({.path = "clock",
                     .success = [h, &seen] { seen << h->loadingOverlay(); },
                     .fault = [h, &seen] { seen << h->loadingOverlay(); },
                     .loading = false,
                     .overlay = true});
        QSignalSpy changed(h, &StateHolder::loadingOverlayChanged);
        answer(Answer::Ok, 50);
        answer(Answer::Fault);
        // One call at a time: the first gets the success, the second the fault. Each turns the
        // overlay on and off once, which makes the four changes counted at the end.
        for (int i = 1; i <= 2; ++i) {
            h->send("clock");
            QVERIFY(h->loadingOverlay());
            QCOMPARE(h->state(), QStringLiteral("normal"));
            QTRY_COMPARE(seen.size(), i);
            QVERIFY(!h->loadingOverlay());
        }
        QCOMPARE(seen, QList<bool>({false, false}));
        QCOMPARE(changed.count(), 4);
        QCOMPARE(h->state(), QStringLiteral("normal"));
    }

    // A declared request whose server's certificate does not verify says so in its alert,
    // whatever fault text the endpoint gave.
    void untrustedCertificateAlertOverTheEndpointsFaultText()
    {
        ScriptedServer tls;
        QVERIFY(tls.startTls());
        HolderScreen *h = open();
        h->endpoint({.path = "x/list", .server = [&tls] {
                         return tls.address();
                     }});
        h->send("x/list");
        // Allows up to ten seconds, since the TLS handshake has to fail before the alert can come.
        QTRY_COMPARE_WITH_TIMEOUT(h->state(), QStringLiteral("alert"), 10000);
        QCOMPARE(h->alert_detail(), ServerRequest::untrustedText());
        // The connection is refused before the request is sent, so the server has counted nothing.
        QCOMPARE(tls.count(), 0);

        // An ordinary fault afterwards shows the general text again, so the certificate text
        // belongs to the one request that met it.
        h->alertCloseHandler();
        fx->server.queueFault(ScriptedServer::Fault::HttpError);
        h->endpoint({.path = "y/list"});
        h->send("y/list");
        QTRY_COMPARE(h->state(), QStringLiteral("alert"));
        QCOMPARE(h->alert_detail(), StateHolder::faultText());
    }

    void lateReplyAfterRetireChangesNothing()
    {
        HolderScreen *h = open();
        bool reacted = false;
        h->endpoint({.path = "x/list", .success = [&reacted] {
                         reacted = true;
                     }});
        answer(Answer::Ok, 150);
        h->send("x/list");
        // Makes sure the request is really out before the screen is retired; otherwise there would
        // be no late reply to ignore.
        QVERIFY(fx->server.waitForCount(1));
        h->retire();
        QVERIFY(!h->alive());
        // The reply is held back 150 ms, so it has come and gone within these 300 ms.
        QTest::qWait(300);
        QVERIFY(!reacted);
        // The state stays where the send put it, as a retired screen no longer takes part in the
        // reply. A further send from it does not reach the server either.
        QCOMPARE(h->state(), QStringLiteral("loading"));
        h->send("x/list");
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 1);
    }

    void listRowsAreHandedOver()
    {
        HolderScreen *h = open();
        JsonRows rows;
        h->endpoint({.path = "x/list",
                     .success =
                         [h, &rows](const QJsonObject &reply) {
                             // The named rows are taken out of the reply before the handler sees
                             // it, and takeRows() hands them over. A failed check here leaves only
                             // the lambda, so rows would stay empty.
                             QVERIFY(reply.value("items").toArray().isEmpty());
                             rows = h->takeRows(reply);
                         },
                     .rows = "items"});
        fx->server.queueJson(
            {{"code", 200},
             {"items", QJsonArray {QJsonObject {{"a", 1}}, QJsonObject {{"a", 2}}}}});
        h->send("x/list");
        QVERIFY(SignedInFixture::settle(h));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).value("a").toInt(), 2);
    }

    void rawBytesReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("picture") << 200 << true;
        // The server sends the same bytes with the 404, so the status alone decides that they are
        // not delivered.
        QTest::newRow("http error") << 404 << false;
    }
    void rawBytesReply()
    {
        QFETCH(int, status);
        QFETCH(bool, delivered);
        // Not text at all: a PNG signature, a zero byte, bytes that are not UTF-8.
        QByteArray picture("\x89PNG\r\n\x1a\n\0\xff\xfe{\"code\":200}", 22);
        // Brings the body to 70022 bytes, so the handler has to be given all of it at once and not
        // just the first part to arrive.
        picture += QByteArray(70000, '\x7f');
        HolderScreen *h = open();
        QByteArray got;
        bool faulted = false;
        h->endpoint({.path = "prdtPicture",
                     .fields =
                         [] {
                             return RequestFields::signedIn({"app_secret", "comp_id"}) +
                                 StateHolder::Fields {{"prdt_no", "42"}};
                         },
                     .fault = [&faulted] { faulted = true; },
                     .loading = false,
                     .bytes =
                         [&got](const QByteArray &body) {
                             got = body;
                         }});
        fx->server.queueText(picture, 0, status, "image/png");
        h->send("prdtPicture");
        // Either outcome ends the wait, and the two comparisons below then check that it was the
        // right one and the only one.
        QTRY_VERIFY(!got.isEmpty() || faulted);
        QCOMPARE(got == picture, delivered);
        QCOMPARE(faulted, !delivered);
        QCOMPARE(h->state(), QStringLiteral("normal"));
        // The secret stays where the endpoint listed it, here first, and the call's own field
        // follows the signed-in ones.
        QCOMPARE(fx->server.last().names(), QStringList({"app_secret", "comp_id", "prdt_no"}));
    }

    void bytesAndJsonRepliesSideBySide()
    {
        HolderScreen *h = open();
        QByteArray picture;
        h->endpoint({.path = "detail"});
        h->endpoint(
            {.path = "prdtPicture", .loading = false, .bytes = [&picture](const QByteArray &body) {
                 picture = body;
             }});
        fx->server.queueJson({{"code", 200}}, 300);
        fx->server.queueText("GIF89a", 0, 200, "image/gif");
        h->send("detail");
        // Answers go out in the order requests arrive, so "detail" must be in first to take the
        // slow JSON and leave the GIF bytes for the picture.
        QVERIFY(fx->server.waitForCount(1));
        h->send("prdtPicture");
        // The picture came first; the loading overlay stays for the detail.
        QTRY_COMPARE(picture, QByteArray("GIF89a"));
        QCOMPARE(h->state(), QStringLiteral("loading"));
        QVERIFY(SignedInFixture::settle(h));
        QCOMPARE(h->state(), QStringLiteral("normal"));
    }

    void confirmStep()
    {
        HolderScreen *h = open();
        int yes = 0;
        // No state to return to is given here, so the screen goes back to "normal" once answered.
        h->askToConfirm(QStringLiteral("Confirm select Hold ?"), [&yes] { ++yes; });
        QCOMPARE(h->state(), QStringLiteral("confirm"));
        QCOMPARE(h->confirm_detail(), QStringLiteral("Confirm select Hold ?"));
        // No drops the question along with its action, which is why the Yes that follows runs
        // nothing.
        h->confirmNoHandler();
        QCOMPARE(h->state(), QStringLiteral("normal"));
        h->confirmYesHandler(); // no question is up
        QCOMPARE(yes, 0);

        // Here the state to return to is passed as the last argument. The second Yes finds no
        // question left, so the count stays at 1.
        h->settingButtonHandler();
        h->askToConfirm(
            QStringLiteral("Sure ?"), [&yes] { ++yes; }, QStringLiteral("setting"));
        h->confirmYesHandler();
        h->confirmYesHandler();
        QCOMPARE(yes, 1);
        // Yes did not move on by itself: back to the noted state.
        QCOMPARE(h->state(), QStringLiteral("setting"));
    }

    // A list screen's fields may come from its data; its fault may just return.
    void listFieldsFromTheScreensData()
    {
        // Queued before the screen is opened, because a list screen sends its request on opening.
        fx->server.queueFault(ScriptedServer::Fault::Close);
        auto *list = fx->open<ListScreen>(QStringLiteral("DataList"), {{"code", "HM-1"}});
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(fx->server.last().names(), QStringList({"code", "comp_id", "app_secret"}));
        QCOMPARE(fx->server.last().field("code"), QStringLiteral("HM-1"));
        QCOMPARE(list->state(), QStringLiteral("alert"));
        QCOMPARE(list->alert_close_string(), QString());
        list->alertCloseHandler();
        QCOMPARE(list->state(), QStringLiteral("normal"));
        // Leaves time for a repeated request to show, as this fault must only return and not send
        // again.
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 1);
    }

    // A row without a value of the record shows what the screen set, before the record
    // and after it.
    void detailRowSetByTheScreen()
    {
        // The delay of 100 ms leaves room to read the labels before the record is in. The record
        // has a "code" of its own, "X", which must not replace the "HM-1" the screen set.
        fx->server.queueJson(
            {{"code", 200}, {"rec", QJsonObject {{"name", "Hammer"}, {"code", "X"}}}}, 100);
        auto *detail = fx->open<DetailScreen>(QStringLiteral("RowDetail"), {{"code", "HM-1"}});
        QCOMPARE(detail->value("lblCode"), QStringLiteral("HM-1"));
        QCOMPARE(detail->value("lblName"), QString());
        QVERIFY(SignedInFixture::settle(detail));
        QCOMPARE(detail->value("lblCode"), QStringLiteral("HM-1"));
        QCOMPARE(detail->value("lblName"), QStringLiteral("Hammer"));
    }

    void rowModelRolesAsData()
    {
        // A role is a name and a function of the row: "title" reads a field as text, "twice" is
        // worked out from "n" whenever it is read.
        RowModel model(
            {RowModel::text("title", "doc_title"), {"twice", [](const QJsonObject &r) -> QVariant {
                                                        return r.value("n").toInt() * 2;
                                                    }}});
        QCOMPARE(model.roleNames().values().size(), 2);
        QVERIFY(model.roleNames().values().contains("title"));
        QSignalSpy count(&model, &RowModel::countChanged);
        model.append(QJsonArray {QJsonObject {{"doc_title", "PO 1"}, {"n", 2}},
                                 QJsonObject {{"doc_title", 7}, {"n", 5}}});
        // Two rows added in one call are announced once.
        QCOMPARE(count.count(), 1);
        QCOMPARE(model.value(0, "title").toString(), QStringLiteral("PO 1"));
        // A number in a text role comes out as text: 7 gives "7", although the row itself keeps
        // the number.
        QCOMPARE(model.value(1, "title").toString(), QStringLiteral("7"));
        QCOMPARE(model.value(1, "twice").toInt(), 10);
        // Asking for an unknown role or a row past the end is allowed and gives an empty value or
        // an empty object.
        QCOMPARE(model.value(0, "nothing"), QVariant());
        QCOMPARE(model.rowAt(2), QJsonObject());

        QSignalSpy changed(&model, &RowModel::dataChanged);
        // Changing "n" from 5 to 6 is reported for row 1 alone. "twice" follows to 12 without
        // being set, and the row's other fields stay as they were.
        model.setField(1, "n", 6);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(model.value(1, "twice").toInt(), 12);
        QCOMPARE(model.rowAt(1).value("doc_title").toInt(), 7);

        model.replace(JsonRows(QJsonArray {QJsonObject {{"doc_title", "PO 9"}}}));
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.value(0, "title").toString(), QStringLiteral("PO 9"));
        // The new row has no "n"; a missing number reads as 0, so twice that is 0.
        QCOMPARE(model.value(0, "twice").toInt(), 0);
    }

private:
    // Empty between tests: init() fills it and cleanup() clears it, so screens obtained from it
    // must not be kept beyond one test.
    std::unique_ptr<SignedInFixture> fx;
};

// Runs on a core application, so the tests need no display while the event loop still serves the
// network.
QTEST_GUILESS_MAIN(TestStateHolder)
#include "tst_stateholder.moc"
