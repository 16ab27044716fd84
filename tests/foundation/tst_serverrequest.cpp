/*
 * Sends single requests to a scripted server over HTTP and checks the fields that arrive and which
 * of the signals sent, replied and faulted come out. A test queues the server's answer, attaches
 * its spies, calls send and then waits on a spy, because the outcome is reported through the event
 * loop and not by send itself. The spies must be in place before send, since sent is emitted while
 * it runs. Environment and server are new for each test, so request counts are absolute.
 */
#include "ScriptedServer.h"
#include "ServerRequest.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

class TestServerRequest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        env.reset(new TestEnvironment);
        server.reset(new ScriptedServer);
        QVERIFY(server->start());
    }
    void cleanup()
    {
        // Taken down in the reverse order of init, so the environment outlives the server started
        // in it.
        server.reset();
        env.reset();
    }

    void fieldsTravelInOrderAndIntact()
    {
        ServerRequest request(QStringLiteral("authenticationWithMenu"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        // Holds the characters that separate or encode form fields, a blank, a newline and
        // non-ASCII letters. Left unescaped in a form body, "&" would end the field, "+" would
        // arrive as a blank and "%41" as "A".
        const QString password = QStringLiteral("a+b&c=d%41 e\u00e9\u4e2d\n");
        request.send(server->address(),
                     { { "username", "ali" }, { "password", password }, { "comp_id", "7" },
                       ServerRequest::secretField() });
        QVERIFY(replied.wait());
        const auto r = server->last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/authenticationWithMenu"));
        // The secret was passed in by the caller here, and the exact list shows that it is not
        // added a second time.
        QCOMPARE(r.names(),
                 QStringList({ "username", "password", "comp_id", "app_secret" }));
        QCOMPARE(r.field("password"), password);
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
        QCOMPARE(ShareData::appSecret().size(), 32);
    }

    void secretIsAddedWhenLeftOut()
    {
        ServerRequest request(QStringLiteral("companyRegister"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(server->address(), { { "cust_id", "C1" } });
        QVERIFY(replied.wait());
        // The missing secret goes behind the caller's own fields.
        QCOMPARE(server->last().names(), QStringList({ "cust_id", "app_secret" }));
    }

    void addressKeepsPortAndPath()
    {
        QCOMPARE(ServerRequest::address("10.0.0.5:8080", "companyRegister"),
                 QStringLiteral("http://10.0.0.5:8080/revezezazid/companyRegister"));
        // A path in the server's address stays in front of the fixed part, so "host/erp" leads to
        // /erp/revezezazid/.
        QCOMPARE(ServerRequest::address("host/erp", "workflow/runWorkFlow"),
                 QStringLiteral("http://host/erp/revezezazid/workflow/runWorkFlow"));
    }

    void success_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::newRow("number 200") << QByteArray(R"({"code":200})") << true;
        QTest::newRow("text 200") << QByteArray(R"({"code":"200"})") << true;
        // Text is judged by its numeric value, so "0200" and "200.0" both equal 200.
        QTest::newRow("leading zero") << QByteArray(R"({"code":"0200"})") << true;
        QTest::newRow("zero fraction") << QByteArray(R"({"code":"200.0"})") << true;
        QTest::newRow("number 200.0") << QByteArray(R"({"code":200.0})") << true;
        QTest::newRow("201") << QByteArray(R"({"code":201})") << false;
        QTest::newRow("text abc") << QByteArray(R"({"code":"abc"})") << false;
        QTest::newRow("missing") << QByteArray(R"({"message":"x"})") << false;
        QTest::newRow("null") << QByteArray(R"({"code":null})") << false;
        // A bool is not turned into a number, and like a missing or null code it means no success.
        QTest::newRow("bool") << QByteArray(R"({"code":true})") << false;
        QTest::newRow("empty text") << QByteArray(R"({"code":""})") << false;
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
        // A code other than 200 still arrives through replied; faulted is kept for calls that
        // bring no usable object, so callers have to check isSuccess themselves.
        QCOMPARE(ServerRequest::isSuccess(replied.first().first().toJsonObject()), ok);
    }

    void faults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("closed connection") << int(ScriptedServer::Fault::Close) << QByteArray();
        QTest::newRow("HTTP 500") << int(ScriptedServer::Fault::HttpError) << QByteArray();
        QTest::newRow("not JSON") << int(ScriptedServer::Fault::NotJson) << QByteArray();
        // Sound JSON over a sound connection, yet a fault, because a reply has to be an object.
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
        // Checked with no wait in between, so sent must come from within send.
        QCOMPARE(sent.count(), 1);
        QCOMPARE(faulted.count(), 0); // never before the sender's handler has returned
        QVERIFY(faulted.wait());
        // Leaves time for a second signal or a repeated request to turn up before the counts are
        // taken.
        QTest::qWait(50);
        QCOMPARE(faulted.count(), 1);
        QCOMPARE(replied.count(), 0);
        QCOMPARE(server->count(), 1); // never sent again behind the user's back
    }

    void noServerIsAFault()
    {
        QTcpServer probe;
        // Port 0 lets the system pick a free port, which makes it very likely unused once the
        // probe is closed.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const QString gone = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        probe.close(); // nobody listens there any more
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        request.send(gone, {});
        QVERIFY(faulted.wait());
    }

    void silenceTimesOut()
    {
        server->queueFault(ScriptedServer::Fault::Silence);
        ServerRequest request(QStringLiteral("x"));
        // Set before send and far below the 3000 ms wait, so the fault comes from this limit and
        // not from the end of the test's patience.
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
        // The filler alone is as long as the limit, and the JSON around it adds 19 bytes. The body
        // is valid and carries code 200, so its size is the only ground for a fault.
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

    void abortedCallReportsNothing()
    {
        server->queueJson({ { "code", 200 } }, 200);
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        request.send(server->address(), {});
        // Makes sure the abort hits a call that the server has already received and is holding
        // back for 200 ms.
        QVERIFY(server->waitForCount(1));
        request.abort();
        QTest::qWait(400);
        // An abort is the caller's own choice and is not reported as a fault; the 400 ms wait
        // outlasts the held reply.
        QCOMPARE(replied.count() + faulted.count(), 0);
    }

    void secondSendDropsTheFirst()
    {
        // The first answer is held for 300 ms and the second goes out at once, so the dropped
        // call's answer would be the later one.
        server->queueJson({ { "code", 200 }, { "n", 1 } }, 300);
        server->queueJson({ { "code", 200 }, { "n", 2 } });
        ServerRequest request(QStringLiteral("x"));
        QSignalSpy replied(&request, &ServerRequest::replied);
        request.send(server->address(), {});
        // The first call must reach the server before the second is sent, so that it takes the
        // delayed answer with n = 1.
        QVERIFY(server->waitForCount(1));
        request.send(server->address(), {});
        QVERIFY(replied.wait());
        // Runs past the 300 ms delay; if the first call were still alive, its answer would raise
        // the count to 2.
        QTest::qWait(500);
        QCOMPARE(replied.count(), 1);
        QCOMPARE(replied.first().first().toJsonObject().value("n").toInt(), 2);
    }

private:
    // Declared before server, so it is also destroyed after it when the test object goes.
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedServer> server;
};

QTEST_GUILESS_MAIN(TestServerRequest)
#include "tst_serverrequest.moc"
