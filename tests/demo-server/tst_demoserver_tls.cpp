// The demo server over TLS, with a certificate made by openssl for the test: a client that
// trusts it is answered, one that does not is refused, and plain HTTP gets nothing.
#include "DemoServerFixture.h"

#include "TestCertificate.h"

#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

// Runs the same small request against a server with TLS, from clients that differ only in which
// authorities they trust. initTestCase() makes the certificate once, and init() puts a TLS server
// on a fresh copy of the database for each test. The last tests start the real executable instead,
// to check how it takes its certificate and key and when it refuses to start.
class TestTls : public QObject, public DemoServerFixture
{
    Q_OBJECT

    TestCertificate m_made;
    // Filled once in initTestCase() and only read afterwards; init() loads the server's TLS from
    // the two paths, and trusting() uses the list.
    QString m_cert, m_key;
    QList<QSslCertificate> m_ca;

    // Returns the reply unfinished, so that a test can watch its signals before finish() waits for
    // it. The address is a parameter because the executable listens on a port of its own.
    QNetworkReply *post(const QString &base, const QByteArray &body, bool trust)
    {
        QNetworkRequest request = formRequest(base + "/revezezazid/companyRegister");
        if (trust)
            request.setSslConfiguration(trusting());
        return nam.post(request, body);
    }

    // The client's TLS with the made certificate as its one authority.
    QSslConfiguration trusting() const
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the whole list of authorities. It is set per request and not as the default, or
        // the client meant to distrust the certificate would trust it too.
        tls.setCaCertificates(m_ca);
        return tls;
    }

    // Asks for the port each time, since every test's server listens on port 0 and is given a free
    // one by the system.
    QString tlsBase() const { return QStringLiteral("https://127.0.0.1:%1").arg(server->port()); }

    // Names no user, so it needs no sign-in and an answer shows simply that the server is serving.
    const QByteArray kRegister = "cust_id=DEMO01&app_secret=" + kSecret;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(seedOnce(&error), qPrintable(error));
        QVERIFY2(m_made.make(), qPrintable(m_made.error()));
        m_cert = m_made.certificateFile();
        m_key = m_made.keyFile();
        m_ca = QSslCertificate::fromPath(m_cert);
        // fromPath() gives an empty list for a file it cannot read; caught here, that does not
        // turn up later as a puzzling handshake error.
        QCOMPARE(m_ca.size(), 1);
    }

    void init()
    {
        QString error;
        const QSslConfiguration tls = DemoServer::loadTls(m_cert, m_key, &error);
        QVERIFY2(!tls.isNull(), qPrintable(error));
        stop();
        // Needed for the data directory it prepares; the server it starts is replaced at once.
        QVERIFY(startFresh());
        // The server is made anew with TLS on the same copy of the database.
        server = std::make_unique<DemoServer>(kSecret, testSettings());
        // Set before listen(), so the port takes no connection before TLS is in place.
        server->setTls(tls);
        QVERIFY(server->open(dataDir(), kPassword));
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    }
    void cleanup() { stop(); }

    void aClientThatTrustsTheCertificateIsAnswered()
    {
        const Http http = finish(post(tlsBase(), kRegister, true));
        QCOMPARE(http.status, 200);
        QCOMPARE(http.json().value("code").toInt(), 200);

        // The menu's addresses lead back over TLS, and the pages open there.
        QNetworkRequest request = formRequest(tlsBase() + "/revezezazid/authenticationWithMenu");
        request.setSslConfiguration(trusting());
        const QJsonObject signedIn =
            finish(nam.post(request, form(signInFields("manager", kPassword, "1")))).json();
        QCOMPARE(signedIn.value("code").toInt(), 200);
        const QString dashboard =
            findBy(signedIn.value("menu").toArray(), "tmm_name", "Sales Dashboard")["tmm_url"]
                .toString();
        // The menu must give https and this server's port. An address with plain http would look
        // right in the menu and fail when opened.
        QVERIFY2(dashboard.startsWith(tlsBase() + "/revezezazid/report/"), qPrintable(dashboard));
        QNetworkRequest page {QUrl(dashboard + "?comp_id=1&user_no=1&app_secret=" + kSecret)};
        page.setSslConfiguration(trusting());
        QCOMPARE(finish(nam.get(page)).status, 200);
    }

    void aClientThatDoesNotTrustItIsRefused()
    {
        QNetworkReply *reply = post(tlsBase(), kRegister, false);
        // Attached before finish() runs the event loop, so the signal cannot be missed.
        QSignalSpy errors(reply, &QNetworkReply::sslErrors);
        const Http http = finish(reply);
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(errors.size() >= 1);
        // The handshake fails before any HTTP is exchanged, so there is no status to read and it
        // stays 0.
        QCOMPARE(http.status, 0);
        QVERIFY(http.body.isEmpty());
    }

    void plainHttpGetsNoAnswer()
    {
        QNetworkReply *reply = post(base(), kRegister, false);
        const Http http = finish(reply);
        // Any error will do: how the connection breaks off is not part of what is promised.
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QVERIFY(http.json().isEmpty());
        // The server goes on serving TLS.
        QCOMPARE(finish(post(tlsBase(), kRegister, true)).json().value("code").toInt(), 200);
    }

    void theExecutableServesTlsWhenGivenACertificate()
    {
        // As ./run passes them: by the environment.
        QProcess process;
        // Setting an environment replaces the inherited one entirely, so it starts from the
        // system's and adds to it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("REVEZ_APP_SECRET", QString::fromLatin1(kSecret));
        env.insert("REVEZ_DEMO_CERT", m_cert);
        env.insert("REVEZ_DEMO_KEY", m_key);
        process.setProcessEnvironment(env);
        // The test's own copy of the database: nothing to seed.
        process.start(QStringLiteral(DEMO_SERVER_BINARY), {"--port", "0", "--data", dataDir()});
        QVERIFY(process.waitForStarted());
        QByteArray line;
        // The line may arrive in pieces. The loop also ends when the process exits or is silent
        // for 20 seconds, and the match below then fails and shows what came.
        while (!line.contains('\n') && process.waitForReadyRead(20000))
            line += process.readAllStandardOutput();
        // Port 0 was asked for, so this line is the only way to learn the real one.
        const auto match = QRegularExpression("^listening on https://127\\.0\\.0\\.1:(\\d+)\\n$")
                               .match(QString::fromLatin1(line));
        QVERIFY2(match.hasMatch(), line.constData());
        const Http http = finish(post("https://127.0.0.1:" + match.captured(1), kRegister, true));
        QCOMPARE(http.json().value("code").toInt(), 200);
        process.terminate();
        // Waits for the process to be gone, so that it does not outlive the test.
        QVERIFY(process.waitForFinished(10000));
    }

    void theExecutableRefusesHalfAConfiguration_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("says");
        // Half a pair is answered with "both"; a full pair that cannot be loaded with "cannot
        // serve TLS". The text tells the two refusals apart.
        QTest::newRow("certificate alone") << QStringList {"--cert", "CERT"} << QByteArray("both");
        QTest::newRow("key alone") << QStringList {"--key", "KEY"} << QByteArray("both");
        QTest::newRow("key as certificate")
            << QStringList {"--cert", "KEY", "--key", "KEY"} << QByteArray("cannot serve TLS");
        QTest::newRow("no such file") << QStringList {"--cert", "CERT", "--key", "/nonexistent"}
                                      << QByteArray("cannot serve TLS");
    }
    void theExecutableRefusesHalfAConfiguration()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, says);
        // The replacement is case-sensitive, so the options "--cert" and "--key" stay as they are
        // and only the placeholders become paths.
        args.replaceInStrings("CERT", m_cert).replaceInStrings("KEY", m_key);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("REVEZ_APP_SECRET", QString::fromLatin1(kSecret));
        // A certificate or key inherited from the caller's environment could complete the pair,
        // and the half configuration would no longer be half.
        env.remove("REVEZ_DEMO_CERT");
        env.remove("REVEZ_DEMO_KEY");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(DEMO_SERVER_BINARY),
                      QStringList {"--port", "0", "--data", QDir(dataDir()).filePath("exe")} +
                          args);
        // The process must end by itself; one that went on to serve would run into this limit.
        QVERIFY(process.waitForFinished(20000));
        QVERIFY(process.exitCode() != 0);
        // No "listening" line may appear, so a script waiting for it is not misled.
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QVERIFY(process.readAllStandardError().contains(says));
    }
};

QTEST_GUILESS_MAIN(TestTls)
#include "tst_demoserver_tls.moc"
