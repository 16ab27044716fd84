/*
 * Runs the demo server in the test's own process and checks it through HTTP requests, with a look
 * into its database where a reply cannot show the result. The seeded database is prepared once,
 * then each test and each data row gets a fresh copy and a new server, so changes made by one test
 * do not reach the next. The form endpoints answer with HTTP status 200 and put their own code in
 * the JSON, while reports and unknown paths use the HTTP status itself. Two tests near the end
 * start the server's executable as a separate process instead.
 */
#include "ApprovalEndpoints.h"
#include "DemoDatabase.h"
#include "DemoServer.h"
#include "DemoServerFixture.h"
#include "FormFields.h"
#include "PasswordCodec.h"
#include "ServerRequest.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QByteArray kSecret = DemoServerFixture::kSecret;
const QString kPassword = DemoServerFixture::kPassword;

} // namespace

// QObject has to stay the first base class, because moc requires it. Qt Test runs the private
// slots in the order of declaration, and a slot named like a test with _data added supplies that
// test's rows. The helpers above the slots are ordinary methods and are not run as tests.
class TestDemoServer : public QObject, public DemoServerFixture
{
    Q_OBJECT

    using DemoServerFixture::signIn; // one of the tests is named signIn too

    // Asks the server anew at each call, so a test can look at the waiting documents before and
    // after an action and see the difference.
    QJsonArray workflows(qint64 userNo, const QString &compId = "1")
    {
        return list("workflow/getWorkflowList", "wf_list", userNo, compId);
    }

    // Serves both workflow endpoints, since `path` chooses between them and the form is the same.
    // The company is fixed at 1, so only the user, the document and the action vary. The state is
    // passed as text so that a test can also send one that is not a number.
    QJsonObject runWorkflow(const QString &path, qint64 userNo, const QString &wfId,
                            const QString &action, const QString &state)
    {
        return call(path,
                    {{"comp_id", "1"},
                     {"user_no", QString::number(userNo)},
                     {"wf_id", wfId},
                     {"action", action},
                     {"state", state},
                     {"program_dir", "D:\\SMT\\TRD"}});
    }

    // Decides a leave as user 1 of company 1. The remark holds "&", "=" and "%", which would split
    // or change the form if they were not encoded; leaveDecisionIsTakenOnce reads it back from the
    // database to see that it arrived whole.
    QJsonObject runLeave(const QString &lvId, const QString &decision)
    {
        return call("eleave/runEleave",
                    {{"user_no", "1"},
                     {"comp_id", "1"},
                     {"lv_id", lvId},
                     {"approverID", "E0001"},
                     {"approverLevel", "1"},
                     {"approvalStatus", decision},
                     {"approvalRemark", "Enjoy & rest = 100%"},
                     {"approvalCC", ""},
                     {"approvalEntry", ""},
                     {"program_dir", "D:\\SMT\\TRD"}});
    }

private slots:
    // Runs once, before the first test. If seeding fails, Qt Test runs none of the tests, so they
    // need not check for a missing seed.
    void initTestCase()
    {
        QString error;
        QVERIFY2(seedOnce(&error), qPrintable(error));
    }

    // Runs before each test and also before each data row. That is why the rows of
    // passwordsArriveIntact can all add a user called "tester" without meeting the one before.
    void init() { QVERIFY2(startFresh(), qPrintable(server->lastError())); }

    // Runs after a failed test as well. After databaseHoldsNoPlaintextPassword the server pointer
    // is already null when stop() is called.
    void cleanup() { stop(); }

    void formFieldsDecodeFully_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("plus is a space") << QByteArray("a=1+2") << "a"
                                         << "1 2";
        QTest::newRow("encoded plus") << QByteArray("a=1%2B2") << "a"
                                      << "1+2";
        // The body has to be split at "&" and "=" before anything is decoded. Decoding first would
        // turn this into "a=&=%&b=2" and leave the field "a" empty.
        QTest::newRow("encoded delimiters") << QByteArray("a=%26%3D%25&b=2") << "a"
                                            << "&=%";
        // Decoding happens once: "%25" becomes "%" and the "41" after it stays as it is. A second
        // pass would read "%41" as the letter A.
        QTest::newRow("percent then digits stays") << QByteArray("a=%2541") << "a"
                                                   << "%41";
        // The escapes stand for bytes, not characters: two bytes make the first character and
        // three the second, so the bytes have to be joined before they are read as UTF-8.
        QTest::newRow("utf-8") << QByteArray("a=%C3%BC%E0%B8%81") << "a"
                               << "\u00fc\u0e01";
        // A field that is present but empty still counts as contained, which sets it apart from a
        // field that was not sent.
        QTest::newRow("empty value") << QByteArray("a=&b=2") << "a"
                                     << "";
        QTest::newRow("first of two wins") << QByteArray("a=1&a=2") << "a"
                                           << "1";
        // Names are decoded like values: "%5F" is an underscore.
        QTest::newRow("encoded name") << QByteArray("x%5Fy=1") << "x_y"
                                      << "1";
    }
    void formFieldsDecodeFully()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        QFETCH(QString, value);
        const FormFields form = FormFields::parse(body);
        QVERIFY(form.contains(name));
        QCOMPARE(form.value(name), value);
    }

    // Each row is a valid registration apart from its secret, so nothing else in it can explain a
    // refusal. The upper case row shows that the secret is compared as text: the same hexadecimal
    // digits in another case are refused.
    void secretIsRequired_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("missing") << QByteArray("cust_id=DEMO01");
        QTest::newRow("empty") << QByteArray("cust_id=DEMO01&app_secret=");
        QTest::newRow("last character differs")
            << QByteArray("cust_id=DEMO01&app_secret=00112233445566778899aabbccddeefe");
        QTest::newRow("prefix") << QByteArray("cust_id=DEMO01&app_secret=00112233445566778899");
        QTest::newRow("longer") << QByteArray(
            "cust_id=DEMO01&app_secret=00112233445566778899aabbccddeeff00");
        QTest::newRow("upper case")
            << QByteArray("cust_id=DEMO01&app_secret=00112233445566778899AABBCCDDEEFF");
    }
    void secretIsRequired()
    {
        QFETCH(QByteArray, body);
        for (const char *path :
             {"companyRegister", "workflow/getWorkflowList", "eleave/runEleave"}) {
            // The two other endpoints get none of the fields they work with, yet answer 403 too,
            // so the secret is judged before the rest of the form. The HTTP status stays 200
            // because the refusal is carried in the JSON.
            const Http http = postRaw(QStringLiteral("/revezezazid/") + path, body);
            QCOMPARE(http.status, 200);
            QVERIFY(http.contentType.startsWith("application/json"));
            // The whole object is compared, so a refusal that carried any further field would fail
            // here.
            QCOMPARE(http.json(), (QJsonObject {{"code", 403}, {"message", "Access denied."}}));
        }
    }

    void unknownPathsAreNotFound()
    {
        // The right secret is sent, so a 404 can come only from the path and not from a refused
        // request.
        const QByteArray body = "app_secret=" + kSecret;
        QCOMPARE(postRaw("/revezezazid/companyRegisterX", body).status, 404);
        QCOMPARE(postRaw("/revezezazid/nothing/here", body).status, 404);
        QCOMPARE(postRaw("/companyRegister", body).status, 404);
        // The endpoints answer POST only.
        QCOMPARE(get(base() + "/revezezazid/companyRegister?app_secret=" + kSecret).status, 404);
    }

    void registration()
    {
        const QJsonObject known = call("companyRegister", {{"cust_id", "DEMO01"}});
        QCOMPARE(known.value("code").toInt(), 200);
        const QJsonArray companies = known.value("company_list").toArray();
        QCOMPARE(companies.size(), 2);
        const QJsonObject first = companies.at(0).toObject();
        const QJsonObject second = companies.at(1).toObject();
        QCOMPARE(first.value("comp_name").toString(),
                 QStringLiteral("Seri Mutiara Trading Sdn Bhd"));
        QCOMPARE(second.value("comp_name").toString(),
                 QStringLiteral("Seri Mutiara Logistics Sdn Bhd"));
        // One identifier as a number, the other as text: the client copes with both.
        QCOMPARE(first.value("comp_id"), QJsonValue(1));
        QCOMPARE(second.value("comp_id"), QJsonValue("2"));
        QCOMPARE(first.value("comp_program_dir").toString(), QStringLiteral("D:\\SMT\\TRD"));

        // The customer is matched exactly, including its case. The last text, with quotes and an
        // OR in it, has to be treated as one plain value that matches no customer.
        for (const char *unknown : {"DEMO02", "demo01", "", "DEMO01' OR '1'='1"}) {
            const QJsonObject reply = call("companyRegister", {{"cust_id", unknown}});
            QCOMPARE(reply, (QJsonObject {{"code", 404}, {"message", "Unknown customer."}}));
        }
    }

    // The rows show the order of the checks. A name or password that does not fit gives 401, and
    // only after a correct sign-in does a company the user does not belong to give 403.
    void signIn_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("compId");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // An unknown user and a wrong password share this text, so the reply does not tell which
        // of the two was wrong.
        const QString bad = QStringLiteral("Invalid username or password.");
        const QString noAccess = QStringLiteral("This user has no access to the selected company.");
        QTest::newRow("manager, company 1") << "manager" << kPassword << "1" << 200 << "";
        QTest::newRow("manager, company 2 as text") << "manager" << kPassword << "2" << 200 << "";
        QTest::newRow("clerk, company 1") << "clerk" << kPassword << "1" << 200 << "";
        QTest::newRow("wrong password") << "manager"
                                        << "Seed-Pass 8"
                                        << "1" << 401 << bad;
        QTest::newRow("password's case") << "manager"
                                         << "seed-pass 9"
                                         << "1" << 401 << bad;
        QTest::newRow("empty password") << "manager"
                                        << ""
                                        << "1" << 401 << bad;
        QTest::newRow("unknown user") << "nobody" << kPassword << "1" << 401 << bad;
        QTest::newRow("user name's case") << "Manager" << kPassword << "1" << 401 << bad;
        QTest::newRow("clerk, not in company 2") << "clerk" << kPassword << "2" << 403 << noAccess;
        QTest::newRow("unknown company") << "manager" << kPassword << "9" << 403 << noAccess;
        // A company that is not a number is answered like one the user has no access to, not with
        // an error of its own.
        QTest::newRow("company not a number") << "manager" << kPassword << "x" << 403 << noAccess;
    }
    void signIn()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, compId);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QJsonObject reply = signIn(user, password, compId);
        QCOMPARE(reply.value("code").toInt(), code);
        // A refused sign-in must not carry a menu. The message is compared only here, which is why
        // the successful rows leave that column empty.
        if (code != 200) {
            QCOMPARE(reply.value("message").toString(), message);
            QVERIFY(!reply.contains("menu"));
            return;
        }
        const bool manager = user == QLatin1String("manager");
        QCOMPARE(reply.value("user_no"), QJsonValue(manager ? 1 : 2));
        QCOMPARE(reply.value("user_role"), QJsonValue(manager ? 1 : 2));
        QCOMPARE(reply.value("role_name").toString(), manager ? "Manager" : "Clerk");
        // The clerk has no directory of its own, so the client keeps the company's.
        const QString dir = !manager ? ""
            : compId == "1"          ? "D:\\SMT\\TRD\\MGR"
                                     : "D:\\SMT\\LOG\\MGR";
        // Comparing JSON values rather than text means the clerk's field must be present as an
        // empty string. A null or a missing field would fail, though toString() would give an
        // empty text for both.
        QCOMPARE(reply.value("user_program_dir"), QJsonValue(dir));
        QVERIFY(!reply.value("menu").toArray().isEmpty());
    }

    void passwordsArriveIntact_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("form delimiters") << QStringLiteral("p+ss&w=rd%41 x");
        QTest::newRow("latin-1 and thai") << QStringLiteral("K\u00fcche \u0e01\u0e32\u0e23 \u00e9");
        // 57 characters make exactly 76 Base64 characters and a line feed; 120 make two.
        QTest::newRow("57 characters") << QString(57, QLatin1Char('a'));
        // Thirty times four characters are 120 bytes, or 160 Base64 characters: two full lines of
        // 76 and a rest of 8. The text is made only of characters that have a meaning in a form.
        QTest::newRow("120 characters") << QStringLiteral("+&=%").repeated(30);
    }
    void passwordsArriveIntact()
    {
        QFETCH(QString, password);
        // The user is added straight to the running server's database, so the password reaches the
        // hash without passing through a form. The sign-in below succeeds only if the form's way
        // of carrying it gives the same text.
        const qint64 userNo = server->database().addUser("tester", password, "Test User");
        QVERIFY(userNo > 0);
        // Without a membership in company 1 the right password would be answered with 403, as for
        // the clerk in company 2.
        QVERIFY(server->database().addMembership(userNo, 1, 2, ""));
        const QJsonObject reply = signIn("tester", password, "1");
        QCOMPARE(reply.value("code").toInt(), 200);
        QCOMPARE(reply.value("user_no").toInteger(), userNo);

        // A change in the last character alone, or its loss, has to be refused, so the password
        // counts to its end and not just up to some length. No row ends in "#", so the replacement
        // does change the text.
        QString other = password;
        other[other.size() - 1] = QLatin1Char('#');
        QCOMPARE(signIn("tester", other, "1").value("code").toInt(), 401);
        QCOMPARE(signIn("tester", password.chopped(1), "1").value("code").toInt(), 401);
    }

    // The right password is sent as typed, without the encoding, and gets the same 401 as a wrong
    // one. The server does not fall back to reading the field as plain text.
    void passwordNotInBase64IsRefused()
    {
        const QJsonObject reply =
            call("authenticationWithMenu",
                 {{"username", "manager"}, {"password", kPassword}, {"comp_id", "1"}});
        QCOMPARE(reply.value("code").toInt(), 401);
    }

    void databaseHoldsNoPlaintextPassword()
    {
        // The characters "&", "=" and "%" are there so that the searches below also cover a
        // password that looks different once it is encoded.
        const QString awkward = QStringLiteral("Zebra&Quartz=42%");
        QVERIFY(server->database().addUser("tester", awkward, "Test User") > 0);
        QSqlQuery q = server->database().run(
            "SELECT password_salt, password_hash, password_iterations FROM app_user", {});
        QSet<QByteArray> salts;
        int users = 0;
        while (q.next()) {
            ++users;
            salts.insert(q.value(0).toByteArray());
            QCOMPARE(q.value(0).toByteArray().size(), 16);
            QCOMPARE(q.value(1).toByteArray().size(), 32);
            QVERIFY(q.value(2).toInt() >= 100000);
        }
        // The two seeded users and the one added above.
        QCOMPARE(users, 3);
        QCOMPARE(salts.size(), users); // a fresh salt for every user
        // Destroying the server first means the file is read while no server is using it. From
        // here on the server pointer is null, so the rest of the test may use only the file.
        server.reset();

        QFile file(QDir(dataDir()).filePath(DemoServer::databaseFileName()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Each password is looked for as typed, as Base64 and as hexadecimal, since storing it in
        // either encoding would be no better than storing it in clear.
        for (const QString &clear : {kPassword, awkward}) {
            QVERIFY(!bytes.contains(clear.toUtf8()));
            QVERIFY(!bytes.contains(clear.toUtf8().toBase64()));
            QVERIFY(!bytes.contains(clear.toUtf8().toHex()));
        }
        QVERIFY(bytes.contains("manager")); // the file was read, and is the database
    }

    void menuUsesEveryTypeAndIcon()
    {
        const QJsonArray menu = signIn("manager", kPassword, "1").value("menu").toArray();
        QSet<QString> types, icons, numbers, dates;
        bool numberId = false, textId = false;
        for (const QJsonValue &v : menu) {
            const QJsonObject r = v.toObject();
            for (const char *field :
                 {"tmm_no", "tmm_parent", "tmm_name", "tmm_type", "tmm_icon", "tmm_url",
                  "tmm_parameters", "tmm_rpt_start_date", "tmm_rpt_end_date"})
                QVERIFY2(r.contains(field), field);
            types << r.value("tmm_type").toString();
            icons << r.value("tmm_icon").toString();
            // Identifiers are collected as text, because the menu sends some as numbers and some
            // as strings; a parent given as "5" must still find a record numbered 5.
            numbers << idText(r.value("tmm_no"));
            dates << r.value("tmm_rpt_start_date").toString()
                  << r.value("tmm_rpt_end_date").toString();
            numberId = numberId || r.value("tmm_no").isDouble();
            textId = textId || r.value("tmm_no").isString();
        }
        const QSet<QString> known {"workflow",
                                   "master_workflow",
                                   "eleave",
                                   "webview",
                                   "report_query",
                                   "stock_balance_enquiry",
                                   "debtor_ageing_enquiry",
                                   "product_catalogue",
                                   "broadcast_message",
                                   "clock_in",
                                   "link"};
        QVERIFY(types.contains(known));
        // Takes the known types and the folders away from what the menu holds. Something has to be
        // left over, so that a client is also confronted with a type it does not know.
        QVERIFY2(!(types - known - QSet<QString> {"folder"}).isEmpty(),
                 "no record of an unknown type");
        QVERIFY(icons.contains({"folder_graph", "report", "folder", "link", "broadcast_message",
                                "workflow", "clock_in", "enquiry"}));
        // These words are sent as they stand; the server does not replace them with dates.
        QVERIFY(dates.contains({"STARTOFTHISMONTH", "ENDOFTHISMONTH", "TODAY", "7DAYSBEFORE"}));
        // Both forms of identifier have to occur, or a client that handles only one of them would
        // go unnoticed.
        QVERIFY(numberId && textId);

        // Every parent exists (compared by value) and the folders go three levels deep.
        int deepest = 0;
        for (const QJsonValue &v : menu) {
            QString parent = idText(v.toObject().value("tmm_parent"));
            // An entry directly under "root" has depth 1 and each parent on the way up adds one. A
            // folder inside a folder inside a top folder therefore ends at 3.
            int depth = 1;
            while (parent != QLatin1String("root")) {
                QVERIFY2(numbers.contains(parent), qPrintable(parent));
                parent = idText(findBy(menu, "tmm_no", parent).value("tmm_parent"));
                ++depth;
                // Two records that name each other as parent would keep this loop running for
                // ever; the limit turns that into a failed test.
                QVERIFY(depth < 10);
            }
            // Only folders count towards the depth. An entry in a folder of the third level has
            // depth 4 itself and must not raise the result.
            if (v.toObject().value("tmm_type").toString() == QLatin1String("folder"))
                deepest = qMax(deepest, depth);
        }
        QCOMPARE(deepest, 3);

        const QJsonArray clerkMenu = signIn("clerk", kPassword, "1").value("menu").toArray();
        // The menu depends on who signs in: the clerk gets fewer entries and no master workflow,
        // but still the ordinary one.
        QVERIFY(clerkMenu.size() < menu.size());
        QVERIFY(findBy(clerkMenu, "tmm_type", "master_workflow").isEmpty());
        QVERIFY(!findBy(clerkMenu, "tmm_type", "workflow").isEmpty());
    }

    void menuAddressesLeadToThisServer()
    {
        const QJsonArray menu = signIn("manager", kPassword, "1").value("menu").toArray();
        // The link is opened exactly as the menu gives it, with nothing appended, unlike the
        // report addresses below.
        const Http about = get(findBy(menu, "tmm_type", "link").value("tmm_url").toString());
        QCOMPARE(about.status, 200);
        QCOMPARE(about.contentType, QByteArray("text/html; charset=utf-8"));

        int reports = 0, withoutAddress = 0, withQuery = 0;
        for (const QJsonValue &v : menu) {
            const QJsonObject r = v.toObject();
            const QString type = r.value("tmm_type").toString();
            if (type != QLatin1String("webview") && type != QLatin1String("report_query"))
                continue;
            ++reports;
            const QString url = r.value("tmm_url").toString();
            if (url.isEmpty()) {
                ++withoutAddress; // the viewer says "Invalid URL" for this one
                continue;
            }
            // An address that names another host or port than this test's own server fails here,
            // before it is requested.
            QVERIFY2(url.startsWith(base() + "/revezezazid/report/"), qPrintable(url));
            // Adds 1 for an address that already holds a query, and 0 otherwise.
            withQuery += url.contains('?');
            // The address as the report viewer builds it, the query screen's doubled "&"
            // and a second "?" after an address that holds a query included.
            QString page = url + "?comp_id=1&user_no=1&app_secret=" + kSecret;
            // The text starts with "&" and another "&" is put before it below, which makes the
            // doubled one. A single arg() fills both places marked %1, so the range is one day.
            const QString parameters = type == QLatin1String("report_query")
                ? QStringLiteral("&datefrom=%1&dateto=%1").arg(today().toString(Qt::ISODate))
                : r.value("tmm_parameters").toString();
            if (!parameters.isEmpty())
                page += "&" + parameters;
            const Http html = get(page);
            QCOMPARE(html.status, 200);
            QCOMPARE(html.contentType, QByteArray("text/html; charset=utf-8"));
            QVERIFY(html.body.contains("Seri Mutiara Trading Sdn Bhd"));
        }
        // The counts make sure the special cases were really met: without them the loop would also
        // pass on a menu with no reports, or with none that lacks an address or holds a query.
        QVERIFY(reports >= 3);
        QCOMPARE(withoutAddress, 1);
        QCOMPARE(withQuery, 1);

        const QString sales = base() + "/revezezazid/report/sales?comp_id=1&user_no=1&app_secret=";
        // Reports answer with real HTTP statuses: 403 for a wrong secret or a company the user
        // does not belong to, 400 for a date with month 13, and 404 for a report that does not
        // exist.
        QCOMPARE(get(sales + "ffff").status, 403);
        QCOMPARE(get(base() + "/revezezazid/report/sales?comp_id=2&user_no=2&app_secret=" + kSecret)
                     .status,
                 403); // the clerk is no user of company 2
        QCOMPARE(get(sales + kSecret + "&datefrom=2024-13-01&dateto=2024-12-31").status, 400);
        QCOMPARE(get(base() + "/revezezazid/report/none?comp_id=1&user_no=1&app_secret=" + kSecret)
                     .status,
                 404);
        // What the page echoes is escaped.
        const Http store = get(base() +
                               "/revezezazid/report/sales-by-store?comp_id=1&user_no=1"
                               "&app_secret=" +
                               kSecret + "&store=%3Cscript%3E");
        // The page must have been produced normally, or the missing tag would prove nothing, as an
        // error page would lack it too.
        QCOMPARE(store.status, 200);
        QVERIFY(!store.body.contains("<script>"));
    }

    // Checks the seed data rather than the endpoints' rules: each variation of a list row or a
    // detail that the client has to display must occur at least once. Dropping or changing a seed
    // record can therefore fail here although the server works.
    void seedShowsEveryLayout()
    {
        const QJsonArray rows = workflows(1);
        QSet<int> counts;
        QSet<QString> type1;
        bool nullChoice = false, emptyChoice = false, lesser = false, greater = false;
        for (const QJsonValue &v : rows) {
            const QJsonObject r = v.toObject();
            int count = 0;
            for (int n = 1; n <= 5; ++n) {
                const QJsonValue c = r.value(QStringLiteral("wf_choice%1").arg(n));
                QVERIFY(r.contains(QStringLiteral("wf_choice%1").arg(n)));
                // An unused choice comes either as null or as an empty string, and the seed has to
                // hold both. The key itself must be present in each case.
                nullChoice = nullChoice || c.isNull();
                emptyChoice = emptyChoice || c == QJsonValue("");
                if (!c.isNull() && c != QJsonValue("")) {
                    // Choices 1 and 2 filled give a count of 2. With 1 and 3 filled, the count
                    // would still be 1 at n = 3, where 2 is expected, and the test fails.
                    QCOMPARE(count, n - 1); // filled from 1 upward, without gaps
                    ++count;
                }
            }
            counts << count;
            type1 << r.value("hd_type1").toString();
            const QString desc = r.value("wf_workflow_state_desc").toString();
            lesser = lesser || desc.contains("{LESSER}");
            greater = greater || desc.contains("{GREATER}");
            for (const char *f : {"doc_title", "wf_id", "doc_type", "hd_transno", "hd_type2"})
                QVERIFY(!r.value(f).toString().isEmpty());

            // The detail is asked for with the values of the list row itself, so a row that cannot
            // be opened from the list is found here.
            const QJsonObject detail = call("workflow/getDocumentDetail",
                                            {{"comp_id", "1"},
                                             {"doc_type", r.value("doc_type").toString()},
                                             {"hd_transno", r.value("hd_transno").toString()},
                                             {"hd_type1", r.value("hd_type1").toString()},
                                             {"hd_type2", r.value("hd_type2").toString()}});
            QCOMPARE(detail.value("code").toInt(), 200);
            QVERIFY(!detail.value("type").toString().isEmpty());
            const QJsonObject header = detail.value("doc_header").toObject();
            QVERIFY(header.value("doc_amount").isDouble());
            for (const char *f : {"doc_type", "doc_ref_no", "doc_date", "store_code", "store_name",
                                  "cust_code", "cust_name", "yourno", "deldate", "promiseDate"})
                QVERIFY2(header.value(f).isString(), f);
            QVERIFY(!detail.value("doc_details").toArray().isEmpty());
        }
        // Rows with no choice at all and with each number up to five have to occur.
        QCOMPARE(counts, (QSet<int> {0, 1, 2, 3, 4, 5}));
        // The size of at least five asks for one more type besides the four named.
        QVERIFY(type1.contains({"AP", "AR", "SN", "SA"}) && type1.size() >= 5);
        QVERIFY(nullChoice && emptyChoice && lesser && greater);

        const QJsonArray masters = list("masterWorkflow/getWorkflowList", "wf_list", 1, "1");
        QSet<QString> kinds;
        for (const QJsonValue &v : masters) {
            const QJsonObject r = v.toObject();
            const QJsonObject header = call("masterWorkflow/getDocumentDetail",
                                            {{"comp_id", "1"},
                                             {"hd_type1", r.value("hd_type1").toString()},
                                             {"hd_transno", r.value("hd_transno").toString()},
                                             {"hd_type2", r.value("hd_type2").toString()}})
                                           .value("doc_header")
                                           .toObject();
            kinds << header.value("masttype").toString();
            for (const char *f : {"dprice", "dcost", "dlimit"})
                QVERIFY2(header.value(f).isDouble(), f);
            for (const char *f : {"dcode", "dname", "taxcode", "currcode", "termname"})
                QVERIFY2(header.value(f).isString(), f);
        }
        QCOMPARE(kinds, (QSet<QString> {"product", "debtor", "creditor"}));

        const QJsonArray leaves = list("eleave/getLeaveList", "el_list", 1, "1");
        bool ccNull = false, ccAbsent = false, ccText = false, levelNumber = false,
             levelText = false;
        QSet<QString> halves;
        for (const QJsonValue &v : leaves) {
            const QJsonObject r = v.toObject();
            // Null and absent are kept apart: an absent key gives an undefined value, for which
            // isNull() is false. The list has to hold rows with null, with text and without the
            // key.
            ccNull = ccNull ||
                (r.contains("approval_email_cc") && r.value("approval_email_cc").isNull());
            ccAbsent = ccAbsent || !r.contains("approval_email_cc");
            ccText = ccText || r.value("approval_email_cc").isString();
            levelNumber = levelNumber || r.value("approval_level").isDouble();
            levelText = levelText || r.value("approval_level").isString();
            const QJsonObject header = call("eleave/getLeaveDetail",
                                            {{"comp_id", "1"},
                                             {"lv_id", r.value("lv_id").toString()},
                                             {"lv_hd_id", r.value("lv_hd_id").toString()},
                                             {"emp_id", r.value("emp_id").toString()}})
                                           .value("doc_header")
                                           .toObject();
            // The flag may be a number or a text, hence idText(). A flag other than 1 makes a full
            // day, whatever the category says.
            const QString half = idText(header.value("lv_half_day")) == "1"
                ? "half " + idText(header.value("lv_half_category"))
                : "full";
            // A half day whose category is not 1 is counted as "half 2", so the set compared below
            // can hold no more than three values.
            halves << (half == "half 1" || half == "full" ? half : "half 2");
        }
        QVERIFY(ccNull && ccAbsent && ccText && levelNumber && levelText);
        QCOMPARE(halves, (QSet<QString> {"full", "half 1", "half 2"}));
    }

    void leaveDetailCountsWeekdaysFromSunday()
    {
        for (const QJsonValue &v : list("eleave/getLeaveList", "el_list", 1, "1")) {
            const QJsonObject row = v.toObject();
            const QJsonObject reply = call("eleave/getLeaveDetail",
                                           {{"comp_id", "1"},
                                            {"lv_id", row.value("lv_id").toString()},
                                            {"lv_hd_id", row.value("lv_hd_id").toString()},
                                            {"emp_id", row.value("emp_id").toString()}});
            QCOMPARE(reply.value("code").toInt(), 200);
            const QString from = reply.value("lv_date_from").toString();
            QCOMPARE(from, row.value("lv_date_from").toString());
            QVERIFY(!reply.value("lv_apply_date").toString().isEmpty());
            const QJsonObject header = reply.value("doc_header").toObject();
            // Qt counts Monday as 1 and Sunday as 7, while the server counts Sunday as 1 and
            // Saturday as 7. Wednesday is thus 3 here and 4 in the reply, and Sunday goes from 7
            // to 1.
            const int monday1 = QDate::fromString(from, Qt::ISODate).dayOfWeek();
            QCOMPARE(header.value("dayfrom").toString(),
                     QString::number(monday1 == 7 ? 1 : monday1 + 1));
            QVERIFY(header.contains("diffdays") && header.contains("lv_half_category"));
        }
        QCOMPARE(ApprovalEndpoints::weekday("2024-03-03"), QStringLiteral("1")); // a Sunday
        QCOMPARE(ApprovalEndpoints::weekday("2024-03-09"), QStringLiteral("7")); // a Saturday
        // A date that is not in ISO form gives an empty text instead of a weekday.
        QCOMPARE(ApprovalEndpoints::weekday("03/03/2024"), QString());
    }

    void unknownDocumentsHaveNoHeader()
    {
        // A document that is not found is no error: the code stays 200 and the header is null.
        // Whole replies are compared, so nothing else may be sent along.
        const QJsonObject none {{"code", 200}, {"doc_header", QJsonValue::Null}};
        QCOMPARE(call("workflow/getDocumentDetail",
                      {{"comp_id", "1"},
                       {"doc_type", "SI"},
                       {"hd_transno", "SI-000000"},
                       {"hd_type1", "AR"},
                       {"hd_type2", "INV"}}),
                 none);
        // A company's documents are not shown under another company.
        QCOMPARE(call("workflow/getDocumentDetail",
                      {{"comp_id", "2"},
                       {"doc_type", "SI"},
                       {"hd_transno", "SI-240311"},
                       {"hd_type1", "AR"},
                       {"hd_type2", "INV"}}),
                 none);
        QCOMPARE(call("masterWorkflow/getDocumentDetail",
                      {{"comp_id", "1"},
                       {"hd_type1", "PRD"},
                       {"hd_transno", "XX-0"},
                       {"hd_type2", "NEW"}}),
                 none);
        QCOMPARE(call("eleave/getLeaveDetail",
                      {{"comp_id", "1"},
                       {"lv_id", "7001"},
                       {"lv_hd_id", "LH-7001"},
                       {"emp_id", "E9999"}}),
                 none);
    }

    // A list with nothing in it is reported by a code other than 200 with a message, and the list
    // is left out instead of being sent empty.
    void nothingPendingIsNotSuccess()
    {
        // The clerk approves no leave; the client shows its "nothing right now" text.
        const QJsonObject reply =
            call("eleave/getLeaveList", {{"comp_id", "1"}, {"user_no", "2"}, {"role_no", "2"}});
        QVERIFY(reply.value("code").toInt() != 200);
        QVERIFY(!reply.value("message").toString().isEmpty());
        QVERIFY(!reply.contains("el_list"));
        QVERIFY(
            call("workflow/getWorkflowList", {{"comp_id", "2"}, {"user_no", "2"}, {"role_no", "2"}})
                .value("code")
                .toInt() != 200);
    }

    void workflowActionIsTakenOnce()
    {
        QVERIFY(!findBy(workflows(1), "wf_id", "1001").isEmpty());
        QVERIFY(!findBy(workflows(2), "wf_id", "1001").isEmpty()); // waits for both
        const QString path = "workflow/runWorkFlow";

        // Only an offered action, under its own number, is taken.
        QCOMPARE(runWorkflow(path, 1, "1001", "Reject", "1").value("code").toInt(), 400);
        // The action and its number have to belong together: document 1001 takes "Reject" as 2 but
        // not as 1. A mismatch, or a state that is no number, gives 400.
        QCOMPARE(runWorkflow(path, 1, "1001", "Approve", "3").value("code").toInt(), 400);
        QCOMPARE(runWorkflow(path, 1, "1001", "Approve", "x").value("code").toInt(), 400);
        // A refused action changes nothing, so the document still waits.
        QVERIFY(!findBy(workflows(1), "wf_id", "1001").isEmpty());

        // One user's action settles the document for both, so it leaves the clerk's list too.
        QCOMPARE(runWorkflow(path, 1, "1001", "Reject", "2").value("code").toInt(), 200);
        QVERIFY(findBy(workflows(1), "wf_id", "1001").isEmpty());
        QVERIFY(findBy(workflows(2), "wf_id", "1001").isEmpty());

        // The same request sent twice gives 409, not a second success. The clerk's later action
        // and an unknown document give 409 as well, so this code means "not waiting for you" and
        // 400 means "not an offered action".
        const QJsonObject again = runWorkflow(path, 1, "1001", "Reject", "2");
        QCOMPARE(again.value("code").toInt(), 409);
        QVERIFY(!again.value("message").toString().isEmpty());
        QCOMPARE(runWorkflow(path, 2, "1001", "Approve", "1").value("code").toInt(), 409);
        QCOMPARE(runWorkflow(path, 1, "9999", "Approve", "1").value("code").toInt(), 409);
        // Not waiting for the clerk, and a master document is not acted on as a workflow.
        QCOMPARE(runWorkflow(path, 2, "1002", "Approve", "1").value("code").toInt(), 409);
        QCOMPARE(runWorkflow(path, 1, "5001", "Approve", "1").value("code").toInt(), 409);
        // The clerk's refused attempt on 1002 has not taken the document from the manager.
        QVERIFY(!findBy(workflows(1), "wf_id", "1002").isEmpty());

        const QString master = "masterWorkflow/runWorkFlow";
        QCOMPARE(runWorkflow(master, 1, "5002", "Hold", "3").value("code").toInt(), 200);
        QVERIFY(findBy(list("masterWorkflow/getWorkflowList", "wf_list", 1, "1"), "wf_id", "5002")
                    .isEmpty());
        QCOMPARE(runWorkflow(master, 1, "5002", "Hold", "3").value("code").toInt(), 409);

        // The replies do not show who acted, so the stored row is read directly. It must hold the
        // first accepted action and not one of the later attempts, and the backslashes of the
        // directory must have come through the form unchanged.
        QSqlQuery q = server->database().run("SELECT acted_by, acted_action, acted_state,"
                                             " acted_program_dir FROM wf_document"
                                             " WHERE wf_id = '1001'",
                                             {});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Reject"));
        QCOMPARE(q.value(2).toInt(), 2);
        QCOMPARE(q.value(3).toString(), QStringLiteral("D:\\SMT\\TRD"));
    }

    void leaveDecisionIsTakenOnce()
    {
        // Fetches the list again at each call, so the answer reflects what the decision just
        // before it did.
        const auto pending = [this](const QString &lvId) {
            return !findBy(list("eleave/getLeaveList", "el_list", 1, "1"), "lv_id", lvId).isEmpty();
        };
        QVERIFY(pending("7001"));
        // A decision the server does not know gives 400 and leaves the leave undecided.
        QCOMPARE(runLeave("7001", "Maybe").value("code").toInt(), 400);
        QVERIFY(pending("7001"));
        QCOMPARE(runLeave("7001", "Reject").value("code").toInt(), 200);
        QVERIFY(!pending("7001"));
        // A different decision does not replace the first: the leave is no longer pending, so it
        // gets the same 409 as an unknown one.
        QCOMPARE(runLeave("7001", "Approve").value("code").toInt(), 409);
        QCOMPARE(runLeave("9999", "Approve").value("code").toInt(), 409);

        // The decision is stored as it was sent and the status in a form of its own, "Reject"
        // beside "rejected".
        QSqlQuery q = server->database().run(
            "SELECT decision, remark, status FROM leave_application WHERE lv_id = '7001'", {});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Reject"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Enjoy & rest = 100%"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("rejected"));
    }

    void stateSurvivesRestart()
    {
        // This user is not part of the seed, so whether it can sign in later tells if the database
        // was kept or seeded again.
        const qint64 tester = server->database().addUser("tester", "abc", "Test User");
        QVERIFY(server->database().addMembership(tester, 1, 2, ""));
        QCOMPARE(
            runWorkflow("workflow/runWorkFlow", 1, "1003", "Approve", "1").value("code").toInt(),
            200);
        QCOMPARE(runLeave("7002", "Approve").value("code").toInt(), 200);

        QVERIFY2(restart(), qPrintable(server->lastError()));
        QVERIFY(findBy(workflows(1), "wf_id", "1003").isEmpty());
        // Shows that the list is still filled; otherwise the missing 1003 could just mean that the
        // restart had lost the documents.
        QVERIFY(!findBy(workflows(1), "wf_id", "1001").isEmpty());
        QVERIFY(findBy(list("eleave/getLeaveList", "el_list", 1, "1"), "lv_id", "7002").isEmpty());
        QCOMPARE(
            runWorkflow("workflow/runWorkFlow", 1, "1003", "Approve", "1").value("code").toInt(),
            409);
        QCOMPARE(signIn("tester", "abc", "1").value("code").toInt(), 200); // not seeded again

        // A reset seeds afresh: the document waits again and the added user is gone.
        QVERIFY2(restart(true), qPrintable(server->lastError()));
        QVERIFY(!findBy(workflows(1), "wf_id", "1003").isEmpty());
        QCOMPARE(signIn("tester", "abc", "1").value("code").toInt(), 401);
    }

    void halfSeededDatabaseIsSeededAgain()
    {
        // A seed that broke off leaves no mark, so the next start seeds again.
        QVERIFY(server->database().run("DELETE FROM meta", {}).isActive());
        // Without assignees no document waits for anyone, so finding 1001 again after the restart
        // proves that the seed ran. The other tables keep their rows, and seeding has to cope with
        // those.
        QVERIFY(server->database().run("DELETE FROM wf_assignee", {}).isActive());
        QVERIFY2(restart(), qPrintable(server->lastError()));
        QVERIFY(!findBy(workflows(1), "wf_id", "1001").isEmpty());
    }

    void executablePrintsItsAddress()
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Here the secret comes through the environment; the next test hands it over with
        // --secret.
        env.insert("REVEZ_APP_SECRET", QString::fromLatin1(kSecret));
        process.setProcessEnvironment(env);
        // Port 0 lets the system pick a free one, so the address is known only from what the
        // program prints. The directory of its own keeps it away from the database of the server
        // in this process.
        process.start(QStringLiteral(DEMO_SERVER_BINARY),
                      {"--port", "0", "--data", QDir(dataDir()).filePath("exe")});
        QVERIFY(process.waitForStarted());
        QByteArray line;
        // Output may arrive in pieces, so it is gathered until a line is complete. The loop also
        // ends when nothing comes for 20 seconds or the process exits, and the pattern below then
        // fails and shows what was received.
        while (!line.contains('\n') && process.waitForReadyRead(20000))
            line += process.readAllStandardOutput();
        // Anchored at both ends, so the program may print nothing before or after this one line.
        const QRegularExpression pattern("^listening on http://127\\.0\\.0\\.1:(\\d+)\\n$");
        const auto match = pattern.match(QString::fromLatin1(line));
        QVERIFY2(match.hasMatch(), line.constData());

        const QString url =
            "http://127.0.0.1:" + match.captured(1) + "/revezezazid/companyRegister";
        const Http http =
            finish(nam.post(formRequest(url), "cust_id=DEMO01&app_secret=" + kSecret));
        // The customer is known although the directory is a new one, so the program has seeded its
        // own database.
        QCOMPARE(http.json().value("code").toInt(), 200);
        process.terminate();
        QVERIFY(process.waitForFinished(10000));
        QVERIFY(QFile::exists(QDir(dataDir()).filePath("exe/") + DemoServer::databaseFileName()));
    }

    void executableRefusesToStartWithoutSecret_data()
    {
        QTest::addColumn<QString>("secret");
        // A null string stands for leaving the option out altogether, which the test tells from a
        // given value with isNull().
        QTest::newRow("none") << QString();
        QTest::newRow("not hexadecimal") << QStringLiteral("zz112233445566778899aabbccddeeff");
        QTest::newRow("too short") << QStringLiteral("0011");
    }
    void executableRefusesToStartWithoutSecret()
    {
        QFETCH(QString, secret);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A secret set in the environment of the machine running the tests would let the program
        // start and spoil all three rows.
        env.remove("REVEZ_APP_SECRET");
        process.setProcessEnvironment(env);
        QStringList args {"--port", "0", "--data", QDir(dataDir()).filePath("exe")};
        if (!secret.isNull())
            args << "--secret" << secret;
        process.start(QStringLiteral(DEMO_SERVER_BINARY), args);
        // A server that did start would go on running, so the wait would end after 20 seconds
        // without an exit and fail the test.
        QVERIFY(process.waitForFinished(20000));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY(process.exitCode() != 0);
        // Standard output is kept for the address line, which a caller waits for as in the test
        // above; the reason for the refusal goes to standard error.
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QVERIFY(process.readAllStandardError().contains("secret"));
    }
};

// Supplies a main() with a QCoreApplication, which the network classes need for their events, and
// without a GUI, so the tests run where there is no display. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDemoServer)
#include "tst_demoserver.moc"
