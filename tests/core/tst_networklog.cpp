/*
 * Drives real requests against a scripted local server and checks the lines the network category
 * writes for them. A message handler collects those lines in one shared list, which init() empties
 * before each test, so a test sees its own lines alone. The category has to be switched on and the
 * handler installed before the first request. The tests then compare the lines with the expected
 * text and search them for what was typed or sent. The last test calls the path function directly
 * and sends nothing.
 */
#include "NetworkLog.h"
#include "ReportAddress.h"
#include "ScriptedServer.h"
#include "ServerRequest.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// Every line of the revez.network category, as a message handler installed for the test
// gets it; the lines of other categories go on to the handler before.
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The match is on the whole name, so a sub-category such as revez.network.x would be passed on
    // and not collected.
    if (context.category && qstrcmp(context.category, "revez.network") == 0)
        g_lines << message;
    else if (g_previous)
        g_previous(type, context, message);
}

} // namespace

// The requests' log for support in the field: the path, the HTTP status and the kind of
// fault, and nothing a user typed, the application secret, the server's address or a
// query.
class TestNetworkLog : public QObject
{
    Q_OBJECT

    // What must never show in a line.
    QStringList secrets() const
    {
        // The password is searched for in two forms: a logged form body would hold
        // p4ss%26word%3D1, which a search for the plain text misses. The address comes from the
        // running server, so call this only between init() and cleanup().
        return {m_user,
                m_password,
                QString::fromLatin1(QUrl::toPercentEncoding(m_password)),
                ShareData::appSecret(),
                QStringLiteral("7-company"),
                server->address(),
                QStringLiteral("token=")};
    }

    void verifyNothingSecret() const
    {
        // With no lines the loop below would pass without checking anything.
        QVERIFY(!g_lines.isEmpty());
        for (const QString &line : std::as_const(g_lines)) {
            for (const QString &secret : secrets())
                QVERIFY2(!line.contains(secret), qPrintable(line + " holds " + secret));
        }
    }

    void sendSignIn(ServerRequest &request)
    {
        request.send(server->address(),
                     {{"username", m_user},
                      {"password", m_password},
                      {"comp_id", "7-company"},
                      ServerRequest::secretField()});
    }

private slots:
    void initTestCase()
    {
        // Silent unless asked for (here the environment may ask).
        if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES") &&
            qEnvironmentVariableIsEmpty("QT_LOGGING_CONF"))
            QVERIFY(!lcNetwork().isInfoEnabled());
        QLoggingCategory::setFilterRules(QStringLiteral("revez.network.info=true"));
        // Rules from the environment outrank those set in code. If they keep the category off, the
        // run stops here and not with missing lines in each test.
        QVERIFY(lcNetwork().isInfoEnabled());
        g_previous = qInstallMessageHandler(capture);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    void init()
    {
        g_lines.clear();
        env = std::make_unique<TestEnvironment>();
        server = std::make_unique<ScriptedServer>();
        QVERIFY(server->start());
    }
    void cleanup()
    {
        // The server goes before the environment it was started in, the reverse of init().
        server.reset();
        env.reset();
    }

    void aReplyIsLoggedByPathAndStatus()
    {
        server->queueJson({{"code", 200}, {"user_name", m_user}});
        ServerRequest request(QStringLiteral("authenticationWithMenu"));
        // The spy must exist before the request is sent, or the signal could be missed.
        QSignalSpy replied(&request, &ServerRequest::replied);
        sendSignIn(request);
        QVERIFY(replied.wait());
        QCOMPARE(server->last().field("password"), m_password); // it did travel
        QCOMPARE(g_lines.size(), 2);
        QCOMPARE(g_lines.at(0), QStringLiteral("sent authenticationWithMenu"));
        // Only the start is compared, as the byte count depends on how the body is written.
        QVERIFY2(g_lines.at(1).startsWith(
                     QStringLiteral("replied authenticationWithMenu status 200 bytes ")),
                 qPrintable(g_lines.at(1)));
        verifyNothingSecret();
    }

    void aFaultIsLoggedByItsKind_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("line");
        QTest::newRow("HTTP 500") << int(ScriptedServer::Fault::HttpError)
                                  << QStringLiteral(
                                         "fault authenticationWithMenu HttpStatus status 500");
        // The status is 200 because the HTTP exchange itself succeeded; only the body is at fault.
        // The two rows below have a dash, since no status ever arrived.
        QTest::newRow("not JSON") << int(ScriptedServer::Fault::NotJson)
                                  << QStringLiteral(
                                         "fault authenticationWithMenu NotJson status 200");
        QTest::newRow("closed") << int(ScriptedServer::Fault::Close)
                                << QStringLiteral("fault authenticationWithMenu Network status -");
        QTest::newRow("silence") << int(ScriptedServer::Fault::Silence)
                                 << QStringLiteral(
                                        "fault authenticationWithMenu TimedOut status -");
    }
    void aFaultIsLoggedByItsKind()
    {
        QFETCH(int, fault);
        QFETCH(QString, line);
        server->queueFault(ScriptedServer::Fault(fault));
        ServerRequest request(QStringLiteral("authenticationWithMenu"));
        // Keeps the silent row short, and well inside the five seconds that wait() allows by
        // default.
        request.setTimeoutMs(300);
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        sendSignIn(request);
        QVERIFY(faulted.wait());
        QCOMPARE(g_lines.size(), 2);
        QCOMPARE(g_lines.at(0), QStringLiteral("sent authenticationWithMenu"));
        // The network stack's error code may follow; its error text, with the address, never.
        QVERIFY2(g_lines.at(1) == line || g_lines.at(1).startsWith(line + QLatin1Char(' ')),
                 qPrintable(g_lines.at(1)));
        verifyNothingSecret();
    }

    void anEndpointsQueryIsNotLogged()
    {
        ServerRequest request(QStringLiteral("productPicture?token=abc123#part"));
        request.setReplyKind(ServerRequest::ReplyKind::Bytes);
        QSignalSpy replied(&request, &ServerRequest::bytesReplied);
        request.send(server->address(), {});
        QVERIFY(replied.wait());
        // value() gives an empty string when a line is missing, so the comparison fails where at()
        // would stop the program.
        QCOMPARE(g_lines.value(0), QStringLiteral("sent productPicture"));
        QVERIFY2(g_lines.value(1).startsWith(QStringLiteral("replied productPicture status 200")),
                 qPrintable(g_lines.value(1)));
        verifyNothingSecret();
        // The shared check looks for the text token= and would miss the value logged alone.
        for (const QString &l : std::as_const(g_lines))
            QVERIFY2(!l.contains(QLatin1String("abc123")), qPrintable(l));
    }

    // A report page's address carries the company, the user and the secret in its query:
    // only its path is logged.
    void aReportPageIsLoggedByItsPathAlone()
    {
        const QString address = ReportAddress::build(
            QStringLiteral("https://reports.example.com:8443/rpt/sales.php?token=t1#top"),
            QString(), QStringLiteral("7-company"), 42, ShareData::appSecret());
        // Makes sure the address really holds the secret; otherwise the path check would prove
        // nothing.
        QVERIFY(address.contains(ShareData::appSecret()));
        QCOMPARE(NetworkLog::pathOf(QUrl(address)), QStringLiteral("/rpt/sales.php"));
        // The user name and password before the host are dropped too, and %20 stays encoded.
        QCOMPARE(NetworkLog::pathOf(QUrl(QStringLiteral("http://user:pw@host/a%20b?x=1"))),
                 QStringLiteral("/a%20b"));
    }

private:
    const QString m_user = QStringLiteral("ali-the-user");
    const QString m_password = QStringLiteral("p4ss&word=1");
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedServer> server;
};

QTEST_GUILESS_MAIN(TestNetworkLog)
#include "tst_networklog.moc"
