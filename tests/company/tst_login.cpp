/*
 * Signs in against a scripted server and checks what is sent, what the reply puts into the shared
 * record and which sign-ins stay remembered. open() builds the situation after a registration: two
 * stored profiles, the company selection screen at the bottom, the shared record filled, and
 * Login_View on top with the registration reply as its data. A test then picks a company, fills
 * the form with type(), queues a reply and presses the login button. Success shows as
 * MainMenu_view on top and refusal as the alert state; stored() reads back what was kept for
 * profile C1.
 */
#include "ApprovalScreens.h"
#include "CompanyScreens.h"
#include "Login_View.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "PasswordCodec.h"
#include "ShareData.h"
#include "SignedInFixture.h"
#include "cls_LocalStore.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using Json = QJsonObject;

class TestLogin : public QObject
{
    Q_OBJECT

private:
    // Null as soon as another screen is on top, so after a sign-in or the back key the tests ask
    // the navigator or the shared record instead.
    Login_View *login() const { return qobject_cast<Login_View *>(fx->nav.top()); }
    ShareData *share() const { return ModelLocator::instance()->shareData(); }

    // The ID is passed as a JSON value because servers send it as a number or as text, and the
    // tests need both kinds unchanged.
    static QJsonObject signIn(const QString &name, const QJsonValue &id, const QString &dir = {})
    {
        return {{"comp_name", name}, {"comp_id", id}, {"comp_program_dir", dir}};
    }
    // Builds an entry in the form the store keeps. The JSON type of comp_id matters: a number 1
    // and a text 1 are different values when arrays are compared.
    static QJsonObject remembered(const QString &user, const QString &pw, const QJsonValue &id,
                                  double at)
    {
        return {{"username", user}, {"password", pw}, {"comp_id", id}, {"last_login", at}};
    }

    // The company selection screen at the bottom, as after a registration of profile C1.
    void open(const QJsonObject &registration, const QJsonArray &logins = {})
    {
        fx->addProfile("Head office", "C1");
        fx->addProfile("Other", "C2");
        cls_LocalStore store;
        // A sign-in of the other profile on the same server, there as a control: whatever is done
        // for C1 must leave it alone.
        store.writeLogin("C2", server->address(), QJsonArray {remembered("zed", "z", 1, 9)});
        // With no sign-ins given, nothing is written for C1, so the screen meets a missing entry
        // and not an empty list.
        if (!logins.isEmpty())
            store.writeLogin("C1", server->address(), logins);

        // The order counts. Making the selection screen clears the shared record, so the record is
        // filled after this push and before the one of Login_View, which reads the company and
        // server from it.
        nav->push("CompanySelect_View");
        share()->setCompany_name("Head office");
        share()->setServer(server->address());
        share()->setCust_id("C1");
        nav->push("Login_View", QVariant(registration));
        QVERIFY(login());
    }

    // The first ID is text and the others are numbers, so tests that change company cover both
    // kinds.
    QJsonObject threeCompanies() const
    {
        return {{"code", 200},
                {"company_list",
                 QJsonArray {signIn("One", "1", "dir1"), signIn("Two", 2, "dir2"),
                             signIn("Three", 3, "dir3")}}};
    }

    // Fills the form only; the tests press the login button themselves, once a reply is queued.
    void type(const QString &user, const QString &pw, bool keep)
    {
        login()->setTxtUsername(user);
        login()->setTxtPassword(pw);
        login()->setChkKeep(keep);
    }

    // Reads through a store object of its own, so it shows what was written and not the list the
    // screen holds in memory.
    QJsonArray stored() const { return cls_LocalStore().readLogin("C1", server->address()); }

private slots:
    void init()
    {
        // Registers the real company screens, as the tests need both the selection screen below
        // and Login_View itself.
        fx.reset(new SignedInFixture(CompanyScreens::registerAll, QString()));
        QVERIFY(fx->started);
        // Borrowed from the fixture, like the server below, and valid until cleanup().
        nav = &fx->nav;
        server = &fx->server;
    }
    void cleanup() { fx.reset(); }

    void spinnerListsTheCompaniesInOrder()
    {
        open(threeCompanies());
        QCOMPARE(login()->companyNames(), QStringList({"One", "Two", "Three"}));
        // The first company is picked from the start, so a sign-in is possible without touching
        // the spinner.
        QCOMPARE(login()->spiCompanySelection(), 0);
        QVERIFY(login()->loginEnabled());
        QCOMPARE(login()->state(), QStringLiteral("normal"));
        QCOMPARE(login()->title(), QStringLiteral("Login"));
    }

    void signInSendsTheFieldsAndFillsTheSharedRecord_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("compId");
        QTest::addColumn<QString>("programDir");
        // One menu number is a number and the other is text; the menu has to reach the shared
        // record as it came.
        const QJsonArray menu {Json {{"tmm_no", 1}, {"tmm_name", "A"}},
                               Json {{"tmm_no", "2"}, {"tmm_name", "B"}}};
        // The three rows settle where program_dir comes from: a user_program_dir with content
        // wins, here udir over the company's dir2, while an empty or missing one leaves the
        // company's own.
        QTest::newRow("numbers, user dir") << 1 << "secret"
                                           << Json {{"code", 200},
                                                    {"user_no", 15},
                                                    {"user_role", 3},
                                                    {"role_name", "Manager"},
                                                    {"user_program_dir", "udir"},
                                                    {"menu", menu}}
                                           << "2"
                                           << "udir";
        // Code, user number and role come as text and must still end up as the numbers 15 and 3.
        // The 57 characters make the encoded password just long enough to get a line feed.
        QTest::newRow("numeric text, empty user dir")
            << 0 << QString(57, QLatin1Char('p'))
            << Json {{"code", "200"},          {"user_no", "15"},        {"user_role", "3"},
                     {"role_name", "Manager"}, {"user_program_dir", ""}, {"menu", menu}}
            << "1"
            << "dir1";
        // The password has characters outside ASCII, so its bytes and its characters differ in
        // number before encoding.
        QTest::newRow("no user dir, non-ASCII password") << 2 << QStringLiteral("p\u00e9\u4e2d")
                                                         << Json {{"code", 200},
                                                                  {"user_no", 15},
                                                                  {"user_role", 3},
                                                                  {"role_name", "Manager"},
                                                                  {"menu", menu}}
                                                         << "3"
                                                         << "dir3";
    }
    void signInSendsTheFieldsAndFillsTheSharedRecord()
    {
        QFETCH(int, company);
        QFETCH(QString, password);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, compId);
        QFETCH(QString, programDir);
        open(threeCompanies());
        login()->spiCompanySelectionChangeHandler(company);
        type("ali", password, false);
        server->queueJson(reply);
        login()->loginButtonClickHandler();
        // No waiting here: the handler has to switch to loading by itself, before any reply can
        // come in.
        QCOMPARE(login()->state(), QStringLiteral("loading"));
        QCOMPARE(login()->previous_state(), QStringLiteral("normal"));
        QTRY_COMPARE(nav->topName(), QStringLiteral("MainMenu_view"));

        const auto r = server->last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/authenticationWithMenu"));
        // Compares the names as a list, so an extra, missing or reordered field fails too.
        QCOMPARE(r.names(), QStringList({"username", "password", "comp_id", "app_secret"}));
        QCOMPARE(r.field("username"), QStringLiteral("ali"));
        // The expected value comes from the same codec, so this proves only that the screen
        // encodes the password; longPasswordTravelsWithItsLineFeed() checks the encoding itself.
        QCOMPARE(r.field("password"), PasswordCodec::encode(password));
        QCOMPARE(r.field("comp_id"), compId);
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());

        // The main menu gets no push data, so whatever it needs has to be in the shared record
        // checked below.
        QVERIFY(!nav->entries().last().data.isValid());
        QCOMPARE(share()->comp_id(), compId);
        // The picked company's name, for the setting panel.
        QCOMPARE(share()->comp_name(),
                 threeCompanies()
                     .value(QLatin1String("company_list"))
                     .toArray()
                     .at(company)
                     .toObject()
                     .value(QLatin1String("comp_name"))
                     .toString());
        QCOMPARE(share()->username(), QStringLiteral("ali"));
        QCOMPARE(share()->user_no(), 15.0);
        QCOMPARE(share()->user_role(), 3.0);
        QCOMPARE(share()->role_name(), QStringLiteral("Manager"));
        QCOMPARE(share()->program_dir(), programDir);
        QCOMPARE(share()->menu(), reply.value("menu").toArray());
    }

    // Numbers from the server travel on as their plain decimal text: the company picked,
    // and the user and role numbers of the sign-in in the list request that follows.
    void numbersTravelAsPlainDecimals_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("15") << 15.0 << "15";
        QTest::newRow("100000") << 100000.0 << "100000";
        // The default six-digit number format would turn this into 1.2e+07, and the last row into
        // 1e+21, which the server could not match with an ID.
        QTest::newRow("12000000") << 12000000.0 << "12000000";
        QTest::newRow("0.0001") << 0.0001 << "0.0001";
        QTest::newRow("1e21") << 1e21 << "1000000000000000000000";
    }
    void numbersTravelAsPlainDecimals()
    {
        QFETCH(double, number);
        QFETCH(QString, text);
        open({{"code", 200}, {"company_list", QJsonArray {signIn("Big", number)}}});
        // WFList_View is pushed by name further down, so the approval screens are registered
        // before that.
        ApprovalScreens::registerAll(*nav);
        type("ali", "pw", false);
        // The same number serves as company, user and role, so one row checks all three on their
        // way out.
        server->queueJson(
            {{"code", 200}, {"user_no", number}, {"user_role", number}, {"menu", QJsonArray()}});
        login()->loginButtonClickHandler();
        QTRY_COMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(server->last().field("comp_id"), text);
        QCOMPARE(share()->comp_id(), text);

        // The list screen sends its request as it is pushed. It is the second one the server sees,
        // after the sign-in.
        nav->push("WFList_View");
        QVERIFY(server->waitForCount(2));
        const auto list = server->last();
        QCOMPARE(list.field("comp_id"), text);
        QCOMPARE(list.field("user_no"), text);
        // The role arrives as user_role and leaves as role_no.
        QCOMPARE(list.field("role_no"), text);
    }

    // Base64 turns 57 bytes into 57 / 3 * 4 = 76 characters, a full line, and the line feed after
    // it makes 77. It has to be sent as part of the field.
    void longPasswordTravelsWithItsLineFeed()
    {
        open(threeCompanies());
        type("ali", QString(57, QLatin1Char('x')), false);
        login()->loginButtonClickHandler();
        // Only the request matters, so no reply is queued and the test ends once it has arrived.
        QVERIFY(server->waitForCount(1));
        const QString sent = server->last().field("password");
        QCOMPARE(sent.size(), 77);
        QVERIFY(sent.endsWith(QLatin1Char('\n')));
        // Decoding skips the line feed, as it is not a Base64 character, and gives the 57 bytes
        // back.
        QCOMPARE(QByteArray::fromBase64(sent.toLatin1()), QByteArray(57, 'x'));
    }

    void programDirIsSetAsTheRequestLeaves()
    {
        open(threeCompanies());
        login()->spiCompanySelectionChangeHandler(1);
        type("ali", "pw", false);
        // The refusal is held back, so the first check of program_dir happens while the request is
        // still open.
        server->queueJson({{"code", 401}, {"message", "Wrong password"}}, 200);
        login()->loginButtonClickHandler();
        QCOMPARE(share()->program_dir(), QStringLiteral("dir2"));
        QTRY_COMPARE(login()->state(), QStringLiteral("alert"));
        // The refusal does not take the directory back, while comp_id is set only by a successful
        // sign-in and stays empty.
        QCOMPARE(share()->program_dir(), QStringLiteral("dir2"));
        QCOMPARE(share()->comp_id(), QString());
    }

    void fillInByCompany_data()
    {
        QTest::addColumn<QJsonValue>("companyId");
        QTest::addColumn<QString>("user");
        // Remembered sign-ins are matched by the numeric value of the ID: the text 1 finds the
        // stored number 1, and 2.0 finds the stored text 2. An ID that is no number finds nothing,
        // even though X is stored in the very same form.
        QTest::newRow("number stored, text offered") << QJsonValue("1") << "ann";
        QTest::newRow("text stored, number offered") << QJsonValue(2) << "bob";
        QTest::newRow("none remembered") << QJsonValue(3) << "";
        QTest::newRow("decimal text") << QJsonValue("2.0") << "bob";
        QTest::newRow("not a number") << QJsonValue("X") << "";
        QTest::newRow("missing id") << QJsonValue() << "";
    }
    void fillInByCompany()
    {
        QFETCH(QJsonValue, companyId);
        QFETCH(QString, user);
        const QJsonObject registration {
            {"code", 200},
            {"company_list", QJsonArray {signIn("Ten", 10), signIn("Picked", companyId)}}};
        open(registration,
             QJsonArray {remembered("ann", "pa", 1, 5), remembered("bob", "pb", "2", 6),
                         remembered("xav", "px", "X", 7)});
        // The first company has none: the form starts empty.
        QCOMPARE(login()->txtUsername(), QString());
        QVERIFY(!login()->chkKeep());
        login()->spiCompanySelectionChangeHandler(1);
        QCOMPARE(login()->txtUsername(), user);
        // The stored passwords are p and the first letter of the user, so ann gives pa and bob
        // gives pb.
        QCOMPARE(login()->txtPassword(), user.isEmpty() ? QString() : "p" + user.left(1));
        QCOMPARE(login()->chkKeep(), !user.isEmpty());
        // Back to a company without one: both fields empty and the box unticked.
        login()->spiCompanySelectionChangeHandler(0);
        // The two are joined because the result is empty only if both fields are.
        QCOMPARE(login()->txtUsername() + login()->txtPassword(), QString());
        QVERIFY(!login()->chkKeep());
    }

    // Picking the company already picked is no change: what was typed stays.
    void pickingTheSameCompanyKeepsWhatWasTyped()
    {
        open(threeCompanies(), QJsonArray {remembered("ann", "pa", 2, 5)});
        login()->spiCompanySelectionChangeHandler(1);
        QCOMPARE(login()->txtUsername(), QStringLiteral("ann"));
        type("bea", "new-pw", false);
        // The index is 1 already, so the form must not be filled in again over what was typed.
        login()->spiCompanySelectionChangeHandler(1);
        QCOMPARE(login()->txtUsername(), QStringLiteral("bea"));
        QCOMPARE(login()->txtPassword(), QStringLiteral("new-pw"));
        QVERIFY(!login()->chkKeep());
        login()->spiCompanySelectionChangeHandler(0);
        QCOMPARE(login()->txtUsername(), QString());
        // After a stop at another company the pick counts as a change, and ann returns in place of
        // the typed bea.
        login()->spiCompanySelectionChangeHandler(1);
        QCOMPARE(login()->txtUsername(), QStringLiteral("ann"));
    }

    void keepBox_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QJsonArray>("expected");
        const double now = 1767225600000.0; // the test clock
        const QJsonArray before {remembered("ann", "old", 1, 5), remembered("bob", "pb", "2", 6)};
        // The entry stays exactly as it was: the typed password does not replace old, the time is
        // not renewed, and comp_id stays a number although the company offers it as text.
        QTest::newRow("same user keeps password and time") << 0 << "ann" << true << before;
        // One sign-in is kept for each company. Carl takes ann's place in the list, with the ID in
        // the form the company offers, text, and with the current time.
        QTest::newRow("other user overwrites")
            << 0 << "carl" << true
            << QJsonArray {remembered("carl", "typed", "1", now), before.at(1)};
        QTest::newRow("none yet appends")
            << 2 << "carl" << true
            << QJsonArray {before.at(0), before.at(1), remembered("carl", "typed", 3, now)};
        // Signing in unticked clears the whole list of this profile, so ann's entry for the other
        // company goes as well as bob's.
        QTest::newRow("unticked forgets all") << 1 << "bob" << false << QJsonArray();
    }
    void keepBox()
    {
        QFETCH(int, company);
        QFETCH(QString, user);
        QFETCH(bool, keep);
        QFETCH(QJsonArray, expected);
        open(threeCompanies(),
             QJsonArray {remembered("ann", "old", 1, 5), remembered("bob", "pb", "2", 6)});
        // For company 0 this changes nothing, as that one is picked already.
        login()->spiCompanySelectionChangeHandler(company);
        type(user, "typed", keep);
        server->queueJson({{"code", 200}, {"menu", QJsonArray()}});
        login()->loginButtonClickHandler();
        QTRY_COMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        // The array comparison is strict about order and JSON types, so it also tells a text ID
        // from a numeric one.
        QCOMPARE(stored(), expected);
        // The other profile's sign-ins are not touched.
        QCOMPARE(cls_LocalStore().readLogin("C2", server->address()).size(), 1);
    }

    void firstRememberedSignIn()
    {
        open(threeCompanies());
        type("ann", "pw", true);
        server->queueJson({{"code", 200}});
        login()->loginButtonClickHandler();
        QTRY_COMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        // C1 had no entry before, so this also covers making the first one.
        QCOMPARE(stored(), QJsonArray {remembered("ann", "pw", "1", 1767225600000.0)});
        QVERIFY(share()->menu().isEmpty()); // no menu in the reply: an empty one
        // A reply without user_no gives NaN and not 0, which could pass for a real number. NaN
        // never equals itself, so QCOMARE-style equality is of no use and isnan is asked.
        QVERIFY(std::isnan(share()->user_no()));
    }

    // Saving compares IDs in a way that also works for text, while filling in needs a number. Such
    // a company is therefore kept in the store, yet its form starts empty each time.
    void nonNumberCompanyIsRememberedButNeverFilledIn()
    {
        const QJsonObject registration {{"code", 200},
                                        {"company_list", QJsonArray {signIn("Ex", "X")}}};
        open(registration);
        type("ann", "pw", true);
        server->queueJson({{"code", 200}});
        login()->loginButtonClickHandler();
        QTRY_COMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(stored().size(), 1);
        // Back to the selection screen, then a new Login_View over the same registration, so that
        // it reads what the first one stored.
        nav->pop();
        nav->push("Login_View", QVariant(registration));
        // The entry was read; it is only not used for the form.
        QCOMPARE(login()->rememberedSignIns().size(), 1);
        QCOMPARE(login()->txtUsername(), QString());
        QVERIFY(!login()->chkKeep());
        // Signing in again as the same user finds it by text and leaves it alone.
        type("ann", "new", true);
        server->queueJson({{"code", 200}});
        login()->loginButtonClickHandler();
        QTRY_COMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(stored().size(), 1);
        // Still the first password: the same user was recognised, so the newly typed one is not
        // written.
        QCOMPARE(stored().first().toObject().value("password").toString(), QStringLiteral("pw"));
    }

    void refusal_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("with message")
            << Json {{"code", 401}, {"message", "Wrong password"}} << "Wrong password";
        QTest::newRow("without message") << Json {{"code", 401}} << "";
        // A reply without a code is a refusal like any other, and its message is shown.
        QTest::newRow("no code") << Json {{"message", "x"}} << "x";
    }
    void refusal()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, text);
        const QJsonArray before {remembered("ann", "old", 1, 5)};
        open(threeCompanies(), before);
        // The box is unticked on purpose. A successful sign-in would now forget ann, so the
        // unchanged store below shows that forgetting waits for success.
        type("carl", "pw", false);
        server->queueJson(reply);
        login()->loginButtonClickHandler();
        QTRY_COMPARE(login()->state(), QStringLiteral("alert"));
        QCOMPARE(login()->alert_detail(), text);
        QCOMPARE(login()->previous_state(), QStringLiteral("normal"));
        // The fields show empty text while the alert lasts, their own after it.
        QCOMPARE(login()->usernameShown(), QString());
        QCOMPARE(login()->passwordShown(), QString());
        QCOMPARE(login()->txtUsername(), QStringLiteral("carl"));
        login()->alertCloseHandler();
        QCOMPARE(login()->state(), QStringLiteral("normal"));
        QCOMPARE(login()->usernameShown(), QStringLiteral("carl"));
        QCOMPARE(login()->passwordShown(), QStringLiteral("pw"));
        QCOMPARE(stored(), before); // nothing forgotten
        QCOMPARE(share()->comp_id(), QString());
        QVERIFY(share()->menu().isEmpty());
        // Still the selection screen with Login_View above it; a refusal pushes nothing.
        QCOMPARE(nav->depth(), 2);
    }

    void fault_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("closed") << int(ScriptedServer::Fault::Close);
        QTest::newRow("HTTP 500") << int(ScriptedServer::Fault::HttpError);
        QTest::newRow("not JSON") << int(ScriptedServer::Fault::NotJson);
    }
    void fault()
    {
        QFETCH(int, fault);
        open(threeCompanies());
        // The box is ticked here, so the empty store at the end shows that a failed sign-in is not
        // remembered.
        type("ali", "pw", true);
        server->queueFault(ScriptedServer::Fault(fault));
        login()->loginButtonClickHandler();
        QTRY_COMPARE(login()->state(), QStringLiteral("alert"));
        QCOMPARE(login()->alert_detail(), QStringLiteral("Fail, please try again."));
        // Gives a second attempt time to reach the server before the requests are counted.
        QTest::qWait(50);
        QCOMPARE(server->count(), 1); // a sign-in goes out once, also over a closed connection
        login()->alertCloseHandler();
        QCOMPARE(login()->state(), QStringLiteral("normal"));
        QVERIFY(stored().isEmpty());
    }

    void emptyFieldsSendNothing_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pw");
        QTest::newRow("no user name") << ""
                                      << "pw";
        QTest::newRow("no password") << "ali"
                                     << "";
        // With both fields empty there is still one alert with the same text.
        QTest::newRow("neither") << ""
                                 << "";
    }
    void emptyFieldsSendNothing()
    {
        QFETCH(QString, user);
        QFETCH(QString, pw);
        open(threeCompanies());
        type(user, pw, true);
        login()->loginButtonClickHandler();
        QCOMPARE(login()->state(), QStringLiteral("alert"));
        QCOMPARE(login()->alert_detail(), QStringLiteral("Please enter Username and Password."));
        QCOMPARE(login()->previous_state(), QStringLiteral("normal"));
        QTest::qWait(50);
        QCOMPARE(server->count(), 0);
        // Since program_dir is set as a request leaves, its being empty shows that the handler
        // stopped before that step.
        QCOMPARE(share()->program_dir(), QString());
    }

    void backPopsInEveryState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("byKey");
        // Each state is tried with the back key and with the bar's button, eight rows in all, as
        // both ways must lead to the same place.
        for (const char *s : {"normal", "setting", "alert", "loading"}) {
            QTest::newRow(QByteArray(s).append(" key").constData()) << QString(s) << true;
            QTest::newRow(QByteArray(s).append(" bar").constData()) << QString(s) << false;
        }
    }
    void backPopsInEveryState()
    {
        QFETCH(QString, state);
        QFETCH(bool, byKey);
        open(threeCompanies());
        // Set directly, so that loading can be tested without a request on its way.
        login()->setState(state);
        if (byKey)
            nav->backKey();
        else
            login()->backButtonHandler();
        QCOMPARE(nav->topName(), QStringLiteral("CompanySelect_View"));
        QCOMPARE(nav->depth(), 1);
    }

    void lateReplyAfterBackChangesNothing()
    {
        open(threeCompanies());
        // As under the app's view: the screen that left lives on while its face leaves,
        // so only its retirement, not its deletion, can stop the reply.
        nav->setViewAttached(true);
        // A value the reply does not carry: if the late reply were handled, this would become 4.
        share()->setUser_no(-1);
        type("ali", "pw", true);
        server->queueJson({{"code", 200}, {"user_no", 4}, {"menu", QJsonArray {Json {}}}}, 300);
        login()->loginButtonClickHandler();
        // Leaving only after the request has arrived makes sure that there is a reply still to
        // come.
        QVERIFY(server->waitForCount(1));
        // A guarded pointer turns null if the screen is deleted, so the checks below can tell a
        // retired screen from a deleted one.
        QPointer<Login_View> left = login();
        nav->backKey();
        QCOMPARE(nav->topName(), QStringLiteral("CompanySelect_View"));
        // Waits well past the 300 given to the queued reply, so it has come in by the time the
        // checks run.
        QTest::qWait(500);
        QVERIFY(left);
        QVERIFY(!left->alive());
        // Even its own state stays at loading: a retired screen reacts to nothing from the server.
        QCOMPARE(left->state(), QStringLiteral("loading"));
        QCOMPARE(share()->user_no(), -1.0);
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->topName(), QStringLiteral("CompanySelect_View"));
        QCOMPARE(share()->comp_id(), QString());
        QVERIFY(share()->menu().isEmpty());
        QVERIFY(stored().isEmpty());
    }

    void noCompanyToSignInTo_data()
    {
        QTest::addColumn<QJsonObject>("registration");
        QTest::newRow("no company_list") << Json {{"code", 200}};
        QTest::newRow("empty company_list") << Json {{"code", 200}, {"company_list", QJsonArray()}};
    }
    void noCompanyToSignInTo()
    {
        QFETCH(QJsonObject, registration);
        open(registration);
        QVERIFY(!login()->hasCompanies());
        QVERIFY(!login()->loginEnabled());
        QVERIFY(!login()->noCompanyText().isEmpty());
        // No company is picked, which the spinner expresses as -1 and not as row 0.
        QCOMPARE(login()->spiCompanySelection(), -1);
        type("ali", "pw", true);
        login()->loginButtonClickHandler();
        // The handler itself has to refuse, since it is called here in spite of the disabled
        // button. It neither enters loading nor raises an alert.
        QCOMPARE(login()->state(), QStringLiteral("normal"));
        QTest::qWait(50);
        QCOMPARE(server->count(), 0);
    }

    void settingPanel()
    {
        open(threeCompanies());
        // Both labels come from the shared record that open() filled before pushing the screen.
        QCOMPARE(login()->settingLabels(),
                 QStringList({"Company: Head office", "Server: " + server->address()}));
        login()->settingButtonHandler();
        QCOMPARE(login()->state(), QStringLiteral("setting"));
        QVERIFY(!login()->listEnabled()); // the form is disabled as the panel opens
        login()->mainAreaMoveHandler();
        QCOMPARE(login()->state(), QStringLiteral("normal"));
        // Stands in for the end of the slide animation, which no face plays here; the form is
        // expected to be usable again only after it.
        login()->slideOutFinished();
        QVERIFY(login()->listEnabled());
        // The panel can be opened from an alert too, and closing it then leads to normal, not back
        // to the alert.
        login()->setState("alert");
        login()->settingButtonHandler();
        QCOMPARE(login()->state(), QStringLiteral("setting"));
        login()->settingButtonHandler();
        QCOMPARE(login()->state(), QStringLiteral("normal"));
    }

private:
    // Owns the navigator and server below; it is made anew for each test.
    std::unique_ptr<SignedInFixture> fx;
    Navigator *nav = nullptr;
    ScriptedServer *server = nullptr;
};

// Needs no display: a core application supplies the event loop that the requests and waits run on.
QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
