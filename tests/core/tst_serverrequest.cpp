/*
 * Tests one request object from end to end against a local scripted server: how fields and
 * addresses are formed, how replies are judged, and how failures are reported. A test queues what
 * the server shall answer, attaches signal spies, sends, and waits for the event loop to deliver
 * the outcome. A call ends in either a reply signal or a fault signal, and the tests check that
 * the other one stays silent. An aborted or replaced call must end in neither. Tests without a
 * network check the static address and success rules and the time-out setting.
 */
#include "RefusingPort.h"
#include "ScriptedServer.h"
#include "ServerRequest.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

class TestServerRequest : public QObject
{
    Q_OBJECT

private slots:
    // The environment comes up before the server, and cleanup takes them down in the reverse
    // order. With a new server for each test, queued replies and request counts never carry over.
    void init()
    {
        env.reset(new TestEnvironment);
        server.reset(new ScriptedServer);
        QVERIFY(server->start());
    }
    void cleanup()
    {
        server.reset();
        env.reset();
    }

    void fieldsTravelInOrderAndIntact()
    {
        ServerRequest request(QStringLiteral("authenticationWithMenu"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        // These characters have a meaning in form encoding or lie outside ASCII. Sent bare, +
        // could come back as a blank, & would split the field, and %41 would turn into A.
        const QString password = QStringLiteral("a+b&c=d%41 e\u00e9\u4e2d\n");
        request.send(server->address(),
                     {{"username", "ali"},
                      {"password", password},
                      {"comp_id", "7"},
                      ServerRequest::secretField()});
        QVERIFY(replied.wait());
        const auto r = server->last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/authenticationWithMenu"));
        // The order is compared as well as the names, so the fields must go out as the caller
        // listed them, with no second secret added to the one given here.
        QCOMPARE(r.names(), QStringList({"username", "password", "comp_id", "app_secret"}));
        QCOMPARE(r.field("password"), password);
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
        QCOMPARE(ShareData::appSecret().size(), 32);
    }

    void secretIsAddedWhenLeftOut()
    {
        ServerRequest request(QStringLiteral("companyRegister"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(server->address(), {{"cust_id", "C1"}});
        QVERIFY(replied.wait());
        // The caller passes no secret, yet it arrives, and after the caller's own fields.
        QCOMPARE(server->last().names(), QStringList({"cust_id", "app_secret"}));
    }

    void addressKeepsPortPathAndTypedScheme_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("base");
        QTest::newRow("port") << "10.0.0.5:8080"
                              << "http://10.0.0.5:8080/revezezazid/";
        QTest::newRow("leading path") << "host/erp"
                                      << "http://host/erp/revezezazid/";
        QTest::newRow("http typed") << "http://host:81"
                                    << "http://host:81/revezezazid/";
        QTest::newRow("https typed") << "https://host/erp"
                                     << "https://host/erp/revezezazid/";
        QTest::newRow("scheme in capitals") << "HTTPS://Host"
                                            << "https://Host/revezezazid/";
    }
    void addressKeepsPortPathAndTypedScheme()
    {
        QFETCH(QString, typed);
        QFETCH(QString, base);
        QCOMPARE(ServerRequest::baseAddress(typed), base);
        // The base ends in a slash and the operation has none in front, so the two join without a
        // doubled or lost separator.
        QCOMPARE(ServerRequest::address(typed, "workflow/runWorkFlow"),
                 base + "workflow/runWorkFlow");
    }

    void defaultTimeOutIsThirtySeconds()
    {
        // The variable belongs to the whole process, so its value is put aside here and restored
        // at the end for the tests that follow.
        const QByteArray saved = qgetenv("REVEZ_REQUEST_TIMEOUT_MS");
        qunsetenv("REVEZ_REQUEST_TIMEOUT_MS");
        // A new request is built for each check, so that each one is made with the variable as it
        // stands at that moment.
        QCOMPARE(ServerRequest(QStringLiteral("x")).timeoutMs(), 30000);
        qputenv("REVEZ_REQUEST_TIMEOUT_MS", "1234");
        QCOMPARE(ServerRequest(QStringLiteral("x")).timeoutMs(), 1234);
        // Text that is not a number falls back to the default of 30000 and does not become a
        // time-out of 0.
        qputenv("REVEZ_REQUEST_TIMEOUT_MS", "soon");
        QCOMPARE(ServerRequest(QStringLiteral("x")).timeoutMs(), 30000);
        // A null array means the variable was not set, which differs from set but empty; the first
        // case is restored by unsetting it.
        if (saved.isNull())
            qunsetenv("REVEZ_REQUEST_TIMEOUT_MS");
        else
            qputenv("REVEZ_REQUEST_TIMEOUT_MS", saved);
    }

    // A code counts as success when it is the number 200, or text made of digits that equal 200,
    // with extra zeros allowed in front and in a fraction. Other JSON types, and a missing code,
    // are no success.
    void success_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("number 200") << QByteArray(R"({"code":200})") << true;
        QTest::newRow("text 200") << QByteArray(R"({"code":"200"})") << true;
        QTest::newRow("leading zero") << QByteArray(R"({"code":"0200"})") << true;
        QTest::newRow("zero fraction") << QByteArray(R"({"code":"200.0"})") << true;
        QTest::newRow("number 200.0") << QByteArray(R"({"code":200.0})") << true;
        QTest::newRow("201") << QByteArray(R"({"code":201})") << false;
        QTest::newRow("text abc") << QByteArray(R"({"code":"abc"})") << false;
        QTest::newRow("missing") << QByteArray(R"({"message":"x"})") << false;
        QTest::newRow("null") << QByteArray(R"({"code":null})") << false;
        QTest::newRow("bool") << QByteArray(R"({"code":true})") << false;
        QTest::newRow("empty text") << QByteArray(R"({"code":""})") << false;
        QTest::newRow("zeros both sides") << QByteArray(R"({"code":"00200.000"})") << true;
        // As a number, 2e2 has already become 200 when the code is looked at. As text it is still
        // three characters, and the text rule knows no exponent, so the next row is refused.
        QTest::newRow("number in exponent form") << QByteArray(R"({"code":2e2})") << true;
        QTest::newRow("text in exponent form") << QByteArray(R"({"code":"2e2"})") << false;
        QTest::newRow("blanks around") << QByteArray(R"({"code":" 200 "})") << false;
        QTest::newRow("plus sign") << QByteArray(R"({"code":"+200"})") << false;
        QTest::newRow("point without digits") << QByteArray(R"({"code":"200."})") << false;
        QTest::newRow("non-zero fraction") << QByteArray(R"({"code":"200.01"})") << false;
        QTest::newRow("hexadecimal") << QByteArray(R"({"code":"0xC8"})") << false;
        QTest::newRow("2000") << QByteArray(R"({"code":"2000"})") << false;
    }
    void success()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        server->queueText(body);
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(server->address(), {});
        QVERIFY(replied.wait());
        // The spy keeps a list of emissions, each a list of arguments; this takes the first
        // argument of the first emission.
        QCOMPARE(ServerRequest::isSuccess(replied.first().first().toJsonObject()), ok);
    }

    // Every reply is read one way: a list request (rows kept apart) and any other request
    // take and refuse exactly the bodies that Qt's JSON reader takes and refuses, and see
    // the same values in them.
    void oneReadingForEveryReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Rows that do not test the list itself share this well-formed one, so that what they vary
        // is the only oddity in the body.
        const QByteArray rows = R"("l":[{"n":1},{"n":2}])";
        QTest::newRow("plain") << QByteArray("{\"code\":200," + rows + "}");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"code\":200," + rows + "}");
        QTest::newRow("UTF-16 byte-order mark") << QByteArray("\xFF\xFE{\"code\":200}");
        QTest::newRow("number .5") << QByteArray(R"({"code":200,"l":[{"n":.5}]})");
        QTest::newRow("number 1.") << QByteArray(R"({"code":200,"l":[{"n":1.}]})");
        QTest::newRow("number 01") << QByteArray(R"({"code":200,"l":[{"n":01}]})");
        QTest::newRow("number 1e400") << QByteArray(R"({"code":200,"l":[{"n":1e400}]})");
        QTest::newRow("number -1e400") << QByteArray(R"({"code":200,"l":[{"n":-1e400}]})");
        QTest::newRow("number 1e-400") << QByteArray(R"({"code":200,"l":[{"n":1e-400}]})");
        QTest::newRow("big integer")
            << QByteArray(R"({"code":200,"l":[{"n":123456789012345678901234567890}]})");
        QTest::newRow("NaN") << QByteArray(R"({"code":200,"l":[{"n":NaN}]})");
        // Three rows repeat the list's name. A reader that sets rows aside as they stream past
        // must not keep those of an earlier list once a later value replaces it.
        QTest::newRow("list twice, last an array")
            << QByteArray(R"({"code":200,"l":[{"n":1}],"l":[{"n":2},{"n":3}]})");
        QTest::newRow("list twice, last not an array")
            << QByteArray(R"({"code":200,"l":[{"n":1}],"l":7})");
        QTest::newRow("list twice, first not an array")
            << QByteArray(R"({"code":200,"l":null,"l":[{"n":4}]})");
        QTest::newRow("code twice") << QByteArray("{\"code\":500,\"code\":200," + rows + "}");
        // The outer object and the list add two levels to the brackets, so 998 pairs make 1000
        // levels and 1021 make 1023. The three rows lie on both sides of the limit of 1024 in Qt's
        // reader.
        QTest::newRow("nested 1000 deep") << QByteArray(R"({"code":200,"l":[)") +
                QByteArray(998, '[') + QByteArray(998, ']') + "]}";
        QTest::newRow("nested 1023 deep") << QByteArray(R"({"code":200,"l":[)") +
                QByteArray(1021, '[') + QByteArray(1021, ']') + "]}";
        QTest::newRow("nested 1100 deep") << QByteArray(R"({"code":200,"l":[)") +
                QByteArray(1098, '[') + QByteArray(1098, ']') + "]}";
        QTest::newRow("lone surrogate escape")
            << QByteArray(R"({"code":200,"l":[{"s":"\ud800"}]})");
        QTest::newRow("escaped nul") << QByteArray(R"({"code":200,"l":[{"s":"a\u0000b"}]})");
        QTest::newRow("unknown escape") << QByteArray(R"({"code":200,"l":[{"s":"\x"}]})");
        QTest::newRow("raw control character")
            << QByteArray("{\"code\":200,\"l\":[{\"s\":\"a\tb\"}]}");
        // E0 B8 starts a three-byte character and breaks off after two. The next row's C0 AF
        // spells a slash in two bytes where UTF-8 allows only one.
        QTest::newRow("broken UTF-8") << QByteArray("{\"code\":200,\"l\":[{\"s\":\"\xE0\xB8\"}]}");
        QTest::newRow("overlong UTF-8")
            << QByteArray("{\"code\":200,\"l\":[{\"s\":\"\xC0\xAF\"}]}");
        QTest::newRow("trailing comma") << QByteArray(R"({"code":200,"l":[{"n":1},]})");
        QTest::newRow("trailing text") << QByteArray("{\"code\":200," + rows + "} x");
        QTest::newRow("white space around") << QByteArray(" \r\n\t{\"code\":200," + rows + "}\n ");
        QTest::newRow("two objects") << QByteArray(R"({"code":200}{"code":200})");
        QTest::newRow("top-level array") << QByteArray(R"([{"code":200}])");
        QTest::newRow("unquoted key") << QByteArray(R"({code:200})");
        QTest::newRow("single quotes") << QByteArray(R"({'code':200})");
        QTest::newRow("comment") << QByteArray("{\"code\":200 /* ok */}");
        QTest::newRow("list of non-objects") << QByteArray(R"({"code":200,"l":[1,"x",null,[2]]})");
        // All digits here are zero, so the value really is zero, whatever the sign or exponent.
        // The next row's 2e-324 is not zero as written but is too small for a double to hold.
        QTest::newRow("numbers that are zero")
            << QByteArray(R"({"code":200,"l":[{"n":0.00,"m":-0.0,"k":0e-400}]})");
        QTest::newRow("too small deep in a row")
            << QByteArray(R"({"code":200,"l":[{"n":[{"m":2e-324}]}]})");
        QTest::newRow("list name escaped") << QByteArray(R"({"code":200,"\u006c":[{"n":1}]})");
    }
    void oneReadingForEveryReply()
    {
        QFETCH(QByteArray, body);
        QJsonParseError error;
        // The expected outcome is worked out by Qt's reader on the same bytes and not written into
        // the table, so the test compares two readings and fixes no verdict per row. A valid
        // document that is not an object, such as a top-level array, counts as refused.
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        const bool taken = error.error == QJsonParseError::NoError && doc.isObject();

        // Each body is queued and sent twice, first as an ordinary request and then as one that
        // keeps its rows apart.
        for (const bool list : {false, true}) {
            server->queueText(body);
            ServerRequest request(QStringLiteral("x"));
            if (list)
                request.setRowsField(QStringLiteral("l"));
            QSignalSpy replied(&request, &ServerRequest::replied);
            QSignalSpy faulted(&request, &ServerRequest::faulted);
            request.send(server->address(), {});
            // Either signal ends the wait, so a wrong outcome shows at once in the next check and
            // not as a time-out.
            QTRY_COMPARE(replied.count() + faulted.count(), 1);
            QCOMPARE(replied.count(), taken ? 1 : 0);
            if (!taken) {
                QCOMPARE(request.lastFault(), ServerRequest::Fault::NotJson);
                continue;
            }
            const QJsonObject reply = replied.first().first().toJsonObject();
            QJsonObject expected = doc.object();
            QCOMPARE(ServerRequest::isSuccess(reply), ServerRequest::isSuccess(expected));
            const QJsonValue l = expected.value("l");
            // Rows are taken out only if the value that counts for the name is an array. The plain
            // body then gives two rows and a reply of code 200 with an empty list in their place.
            // With "l":7 as the last value nothing is taken out, and the reply must match the
            // whole document.
            if (list && l.isArray()) {
                QCOMPARE(request.takeRows().toArray(), l.toArray());
                expected.insert("l", QJsonArray());
            }
            QCOMPARE(reply, expected);
        }
    }

    // Two kinds of failure share the table: those the server stages itself, and bodies sent as an
    // ordinary reply, marked None, that are no JSON object. The body column counts only for the
    // second kind.
    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("closed connection") << int(ScriptedServer::Fault::Close) << QByteArray();
        QTest::newRow("HTTP 500") << int(ScriptedServer::Fault::HttpError) << QByteArray();
        QTest::newRow("not JSON") << int(ScriptedServer::Fault::NotJson) << QByteArray();
        QTest::newRow("JSON array") << int(ScriptedServer::Fault::None) << QByteArray("[1,2]");
        QTest::newRow("JSON text") << int(ScriptedServer::Fault::None) << QByteArray("\"200\"");
        QTest::newRow("empty body") << int(ScriptedServer::Fault::None) << QByteArray("");
        QTest::newRow("truncated") << int(ScriptedServer::Fault::None) << QByteArray("{\"code\":2");
    }
    void faults()
    {
        QFETCH(int, fault);
        QFETCH(QByteArray, body);
        if (fault == int(ScriptedServer::Fault::None))
            server->queueText(body);
        else
            server->queueFault(ScriptedServer::Fault(fault));
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy sent(&request, &ServerRequest::sent);
        QSignalSpy replied(&request, &ServerRequest::replied);
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        request.send(server->address(), {});
        // The sent signal is emitted before send returns, so no event loop is needed to see it.
        QCOMPARE(sent.count(), 1);
        QCOMPARE(faulted.count(), 0); // never before the sender's handler has returned
        QVERIFY(faulted.wait());
        // The extra time would let a second fault, a late reply or a repeated request come in
        // before the counts are checked.
        QTest::qWait(50);
        QCOMPARE(faulted.count(), 1);
        QCOMPARE(replied.count(), 0);
        QCOMPARE(server->count(), 1); // never sent again behind the user's back
    }

    // The JSON text null is a fault of its own, so that a screen can tell it apart.
    void nullReplyIsToldApart_data()
    {
        // JSON allows white space around a value and writes null in small letters only, so "
        // \r\n\tnull \n" is null while NULL is not JSON at all. An array that holds null is valid
        // JSON but an ordinary NotJson fault here.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("null with white space") << QByteArray(" \r\n\tnull \n") << true;
        QTest::newRow("nul") << QByteArray("nul") << false;
        QTest::newRow("null twice") << QByteArray("null null") << false;
        QTest::newRow("null in an array") << QByteArray("[null]") << false;
        QTest::newRow("null in capitals") << QByteArray("NULL") << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }
    void nullReplyIsToldApart()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, isNull);
        server->queueText(body);
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        request.send(server->address(), {});
        QVERIFY(faulted.wait());
        QCOMPARE(request.lastFault(),
                 isNull ? ServerRequest::Fault::NullReply : ServerRequest::Fault::NotJson);
    }

    void noServerIsAFault()
    {
        // The object stays in scope until the test ends, so it outlives the request made to its
        // port.
        const RefusingPort refusing; // nobody listens there
        QVERIFY(refusing.port());
        const QString gone = QStringLiteral("127.0.0.1:%1").arg(refusing.port());
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        request.send(gone, {});
        QVERIFY(faulted.wait());
    }

    void silenceTimesOut()
    {
        server->queueFault(ScriptedServer::Fault::Silence);
        ServerRequest request(QStringLiteral("x"));
        // The limit of 300 ms is a tenth of the wait below and far under the default of 30
        // seconds, so the fault can only arrive in time if the request's own setting is used.
        request.setTimeoutMs(300);
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(server->address(), {});
        QVERIFY(faulted.wait(3000));
        QCOMPARE(replied.count(), 0);
    }

    void oversizedBodyIsAFault()
    {
        QByteArray big = "{\"code\":200,\"x\":\"";
        // The filler alone is as long as the cap, and the JSON around it adds 19 bytes, which puts
        // the body just over.
        big += QByteArray(ServerRequest::kMaxBodyBytes, 'a');
        big += "\"}";
        server->queueText(big);
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(server->address(), {});
        QVERIFY(faulted.wait(10000));
        QCOMPARE(replied.count(), 0);
    }

    // The cap holds while a body streams in, with or without a length announced for it.
    void bodyWithoutLengthIsCappedAsItStreams_data()
    {
        QTest::addColumn<qint64>("filler");
        QTest::addColumn<bool>("taken");
        // With 19 bytes of JSON around the filler, this body ends 45 bytes below the cap and the
        // next one 20 bytes above it.
        QTest::newRow("within the cap") << ServerRequest::kMaxBodyBytes - 64 << true;
        QTest::newRow("past the cap") << ServerRequest::kMaxBodyBytes + 1 << false;
    }
    void bodyWithoutLengthIsCappedAsItStreams()
    {
        QFETCH(qint64, filler);
        QFETCH(bool, taken);
        QByteArray body = "{\"code\":200,\"x\":\"";
        body += QByteArray(filler, 'a');
        body += "\"}";
        server->queueUnsized(body);
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(server->address(), {});
        // Bodies of this size take time to arrive, so the wait is longer than the default five
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(replied.count() + faulted.count(), 1, 20000);
        QCOMPARE(replied.count(), taken ? 1 : 0);
        // The length of the text shows that a streamed body arrives whole, not just that its start
        // could be read.
        if (taken)
            QCOMPARE(replied.first().first().toJsonObject().value("x").toString().size(), filler);
        else
            QCOMPARE(request.lastFault(), ServerRequest::Fault::TooLarge);
    }

    // A request with a cap of its own (a picture's) takes a body up to it, and faults on
    // one byte more, sized or streamed.
    void lowerCapOfABytesReply_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sized");
        QTest::addColumn<bool>("taken");
        // This has to match the cap the test sets on its request. The table checks the exact edge,
        // where a body of 1048576 bytes passes and one more byte, announced in advance, does not;
        // the streamed row goes over by 4096.
        const qint64 cap = 1024 * 1024;
        QTest::newRow("at the cap") << cap << true << true;
        QTest::newRow("one byte over") << cap + 1 << true << false;
        QTest::newRow("streamed at the cap") << cap << false << true;
        QTest::newRow("streamed over") << cap + 4096 << false << false;
    }
    void lowerCapOfABytesReply()
    {
        QFETCH(qint64, size);
        QFETCH(bool, sized);
        QFETCH(bool, taken);
        const QByteArray body(size, 'p');
        if (sized)
            server->queueText(body, 0, 200, "image/png");
        else
            server->queueUnsized(body);
        ServerRequest request(QStringLiteral("prdtPicture"));
        // The body is a run of the letter p, which is not JSON. As Bytes it is handed over unread
        // through bytesReplied, so that signal is watched in place of replied.
        request.setReplyKind(ServerRequest::ReplyKind::Bytes);
        request.setMaxBodyBytes(1024 * 1024);
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        QSignalSpy bytes(&request, &ServerRequest::bytesReplied);
        request.send(server->address(), {});
        QTRY_COMPARE_WITH_TIMEOUT(bytes.count() + faulted.count(), 1, 10000);
        QCOMPARE(bytes.count(), taken ? 1 : 0);
        if (taken)
            QCOMPARE(bytes.first().first().toByteArray().size(), size);
        else
            QCOMPARE(request.lastFault(), ServerRequest::Fault::TooLarge);
    }

    void trustedCertificateOverTls()
    {
        ScriptedServer tls;
        QVERIFY(tls.startTls());
        QVERIFY(tls.address().startsWith("https://127.0.0.1:"));
        // A named local lasts until the test ends; an unnamed temporary would be gone before the
        // request is sent.
        TrustedCertificate trusted(tls.certificate());
        tls.queueJson({{"code", 200}, {"n", 5}});
        ServerRequest request(QStringLiteral("companyRegister"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(tls.address(), {{"cust_id", "C1"}});
        QVERIFY(replied.wait(10000));
        // The number 5 was queued on this server alone, so it proves that the reply came over the
        // TLS connection.
        QCOMPARE(replied.first().first().toJsonObject().value("n").toInt(), 5);
        QCOMPARE(tls.last().path, QStringLiteral("/revezezazid/companyRegister"));
        QCOMPARE(tls.last().names(), QStringList({"cust_id", "app_secret"}));
    }

    // The certificate is deliberately not registered here. The handshake must fail before any
    // field is sent, and the fault gets a text of its own in place of the one the screen offers.
    void untrustedCertificateIsAFault()
    {
        ScriptedServer tls;
        QVERIFY(tls.startTls());
        ServerRequest request(QStringLiteral("companyRegister"));
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(tls.address(), {{"cust_id", "C1"}});
        QVERIFY(faulted.wait(10000));
        QCOMPARE(replied.count(), 0);
        QCOMPARE(tls.count(), 0); // nothing reached the server, the secret included
        QCOMPARE(request.lastFault(), ServerRequest::Fault::Untrusted);
        QCOMPARE(request.faultText("Fail, please try again."), ServerRequest::untrustedText());

        // Any other fault keeps the screen's own text.
        server->queueFault(ScriptedServer::Fault::HttpError);
        // The same request object is used again, so the kind of fault and its text must follow the
        // latest call and not stay at Untrusted.
        request.send(server->address(), {});
        QVERIFY(faulted.wait());
        QCOMPARE(request.lastFault(), ServerRequest::Fault::HttpStatus);
        QCOMPARE(request.faultText("Fail, please try again."),
                 QStringLiteral("Fail, please try again."));
    }

    void abortedCallReportsNothing()
    {
        server->queueJson({{"code", 200}}, 200);
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        request.send(server->address(), {});
        // The abort must hit a call that is under way, so the test first waits until the server
        // has seen the request.
        QVERIFY(server->waitForCount(1));
        request.abort();
        // A reply that still came through, or a fault caused by the abort itself, would show up
        // during this wait.
        QTest::qWait(400);
        QCOMPARE(replied.count() + faulted.count(), 0);
    }

    void secondSendDropsTheFirst()
    {
        server->queueJson({{"code", 200}, {"n", 1}}, 300);
        server->queueJson({{"code", 200}, {"n", 2}});
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(server->address(), {});
        // Once the first request has arrived, the second one gets the second queued reply, so n
        // tells which of the two calls was answered.
        QVERIFY(server->waitForCount(1));
        request.send(server->address(), {});
        QVERIFY(replied.wait());
        // Leaves time for the first call's late reply, which must not be reported after the second
        // one.
        QTest::qWait(500);
        QCOMPARE(replied.count(), 1);
        QCOMPARE(replied.first().first().toJsonObject().value("n").toInt(), 2);
    }

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedServer> server;
};

// The QCoreApplication made here provides the event loop that the network calls and the spies'
// waits run on, without needing a display.
QTEST_GUILESS_MAIN(TestServerRequest)
#include "tst_serverrequest.moc"
