// The demo server under attack, over real HTTP: the body cap read from the head, the
// header, request and idle time-outs, the cap on open connections, the growing wait after
// wrong passwords that holds up nothing else, strict numbers and dates, and the database
// file's mode.
#include "DemoServerFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

QByteArray head(qint64 length, const QByteArray &extra = {})
{
    return "POST /revezezazid/companyRegister HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\n" +
        (length >= 0 ? "Content-Length: " + QByteArray::number(length) + "\r\n" : QByteArray()) +
        extra + "\r\n";
}

} // namespace

class TestHardening : public QObject, public DemoServerFixture
{
    Q_OBJECT

    // A client that speaks HTTP by hand, from a loopback address of its choice. The
    // server runs in this thread, so every wait below turns the event loop.
    std::unique_ptr<QTcpSocket> connectRaw(const QHostAddress &from = QHostAddress::LocalHost)
    {
        auto socket = std::make_unique<QTcpSocket>();
        if (from != QHostAddress::LocalHost)
            socket->bind(from);
        socket->connectToHost(QHostAddress::LocalHost, server->port());
        if (!QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; },
                             5000))
            qWarning("no connection to the server");
        return socket;
    }

    // What the server sends until it closes or a whole reply has come.
    static QByteArray awaitReply(QTcpSocket &socket, int ms = 5000)
    {
        QByteArray in;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            in += socket.readAll();
            const qsizetype end = in.indexOf("\r\n\r\n");
            const qsizetype at = in.toLower().indexOf("content-length: ");
            if (end >= 0 && at >= 0 && at < end &&
                in.size() >=
                    end + 4 + in.mid(at + 16, in.indexOf("\r\n", at) - at - 16).toLongLong())
                break;
            if (socket.state() != QAbstractSocket::ConnectedState && !socket.bytesAvailable())
                break;
            QTest::qWait(10);
        }
        return in;
    }

    static int codeOf(const QByteArray &reply)
    {
        return QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n") + 4))
            .object()
            .value("code")
            .toInt();
    }

    static bool closedWithin(QTcpSocket &socket, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < ms) {
            QTest::qWait(10);
            socket.readAll();
        }
        return socket.state() != QAbstractSocket::ConnectedState;
    }

    static DemoServer::Settings shortLimits()
    {
        DemoServer::Settings settings = testSettings();
        settings.limits.headerTimeoutMs = 400;
        settings.limits.requestTimeoutMs = 800;
        settings.limits.idleTimeoutMs = 400;
        settings.limits.maxConnections = 4;
        return settings;
    }

    // A sign-in sent by hand, so it can come from another address; read it with awaitReply.
    std::unique_ptr<QTcpSocket> sendSignIn(const QString &user, const QString &password,
                                           const QHostAddress &from = QHostAddress::LocalHost)
    {
        const QByteArray body = form(signInFields(user, password, "1"));
        auto socket = connectRaw(from);
        socket->write(head(body.size()).replace("companyRegister", "authenticationWithMenu") +
                      body);
        return socket;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(seedOnce(&error), qPrintable(error));
    }
    void init() { QVERIFY(startFresh(shortLimits())); }
    void cleanup() { stop(); }

    void theBodyCapIsReadFromTheHead_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("half a gigabyte") << head(512LL * 1024 * 1024) << QByteArray("413");
        QTest::newRow("one byte over the cap") << head(1024 * 1024 + 1) << QByteArray("413");
        QTest::newRow("length not a number")
            << head(-1, "Content-Length: 12abc\r\n") << QByteArray("400");
        QTest::newRow("two lengths") << head(5, "Content-Length: 500\r\n") << QByteArray("400");
        QTest::newRow("chunked") << head(-1, "Transfer-Encoding: chunked\r\n") << QByteArray("411");
        QTest::newRow("folded header") << head(5, " continued\r\n") << QByteArray("400");
        QTest::newRow("head too long")
            << head(5, "X-Padding: " + QByteArray(17 * 1024, 'a') + "\r\n") << QByteArray("431");
    }
    void theBodyCapIsReadFromTheHead()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        auto socket = connectRaw();
        // Only the head goes out: the answer comes before any body byte is sent.
        socket->write(request);
        const QByteArray reply = awaitReply(*socket);
        QVERIFY2(reply.startsWith("HTTP/1.1 " + status), reply.left(80).constData());
        QCOMPARE(codeOf(reply), status.toInt());
        QVERIFY(closedWithin(*socket, 3000));
        QTRY_COMPARE_WITH_TIMEOUT(server->openConnections(), 0, 3000);
    }

    void aBodyAtTheCapIsServed()
    {
        QByteArray body = "cust_id=DEMO01&app_secret=" + kSecret + "&pad=";
        body += QByteArray(1024 * 1024 - body.size(), 'x');
        QCOMPARE(body.size(), 1024 * 1024);
        const Http http = postRaw("/revezezazid/companyRegister", body);
        QCOMPARE(http.status, 200);
        QCOMPARE(http.json().value("code").toInt(), 200);
    }

    // Sends the start of a request, then a byte every 100 ms, so the connection is never
    // silent, until the server answers and closes; how long that took is in ms.
    QByteArray drip(const QByteArray &start, qint64 *ms)
    {
        auto socket = connectRaw();
        socket->write(start);
        QElapsedTimer clock;
        clock.start();
        QByteArray reply;
        while (socket->state() == QAbstractSocket::ConnectedState && clock.elapsed() < 5000) {
            socket->write("X");
            QTest::qWait(100);
            reply += socket->readAll();
        }
        *ms = clock.elapsed();
        return reply;
    }

    void requestsMustArriveInTime()
    {
        // The header time-out ends a head that trickles in, long before the request's...
        DemoServer::Settings settings = shortLimits();
        settings.limits.requestTimeoutMs = 20000;
        QVERIFY(startFresh(settings));
        qint64 took = 0;
        QByteArray reply = drip("POST /revezezazid/companyRegister HTTP/1.1\r\nHost: x\r\n", &took);
        QVERIFY2(reply.startsWith("HTTP/1.1 408"), reply.constData());
        QVERIFY(took >= 350);
        // ...and the request time-out a body that does, the head having come in time.
        QVERIFY(startFresh(shortLimits()));
        reply = drip(head(1000), &took);
        QVERIFY2(reply.startsWith("HTTP/1.1 408"), reply.constData());
        QVERIFY(took >= 750);
    }

    void silentConnectionsAreClosed()
    {
        auto silent = connectRaw();
        QVERIFY(closedWithin(*silent, 3000));

        // After a whole request and its reply, the kept-alive connection goes quiet too.
        auto kept = connectRaw();
        const QByteArray body = "cust_id=DEMO01&app_secret=" + kSecret;
        kept->write(head(body.size()) + body);
        QVERIFY(awaitReply(*kept).startsWith("HTTP/1.1 200"));
        QCOMPARE(kept->state(), QAbstractSocket::ConnectedState);
        QVERIFY(closedWithin(*kept, 3000));

        // A reply that takes longer than the idle time-out is still waited for.
        DemoServer::Settings slow = shortLimits();
        slow.slowReportMs = 1000;
        QVERIFY(startFresh(slow));
        auto waiting = connectRaw();
        waiting->write("GET /revezezazid/report/stock-valuation?comp_id=1&user_no=1&app_secret=" +
                       kSecret + " HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(awaitReply(*waiting, 5000).startsWith("HTTP/1.1 200"));
    }

    void openConnectionsAreCapped()
    {
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 4; ++i) {
            idle.push_back(connectRaw());
            QTRY_COMPARE(server->openConnections(), i + 1);
        }
        // A newcomer takes the place of the connection idle the longest.
        auto newcomer = connectRaw();
        QVERIFY(closedWithin(*idle.front(), 2000));
        for (size_t i = 1; i < idle.size(); ++i)
            QCOMPARE(idle[i]->state(), QAbstractSocket::ConnectedState);
        const QByteArray body = "cust_id=DEMO01&app_secret=" + kSecret;
        newcomer->write(head(body.size()) + body);
        QVERIFY(awaitReply(*newcomer).startsWith("HTTP/1.1 200"));
        QCOMPARE(server->openConnections(), 4);

        // When every connection is in the middle of a request, the newcomer is turned away.
        QVERIFY(startFresh(shortLimits()));
        std::vector<std::unique_ptr<QTcpSocket>> busy;
        for (int i = 0; i < 4; ++i) {
            busy.push_back(connectRaw());
            busy.back()->write("POST /revezezazid/companyRegister HTTP/1.1\r\n");
            QTRY_COMPARE(server->openConnections(), i + 1);
        }
        QTest::qWait(50);
        auto refused = connectRaw();
        const QByteArray reply = awaitReply(*refused);
        QVERIFY2(reply.startsWith("HTTP/1.1 503"), reply.constData());
        QCOMPARE(codeOf(reply), 503);
        QVERIFY(closedWithin(*refused, 2000));
        for (const auto &b : busy)
            QCOMPARE(b->state(), QAbstractSocket::ConnectedState);
    }

    void wrongPasswordsWaitLongerEachTime()
    {
        DemoServer::Settings settings = testSettings();
        settings.signIn.firstDelayMs = 200;
        settings.signIn.maxDelayMs = 6400;
        QVERIFY(startFresh(settings));
        QElapsedTimer clock;
        QList<qint64> took;
        for (int i = 0; i < 3; ++i) {
            clock.start();
            QCOMPARE(signIn("manager", "guess " + QString::number(i), "1").value("code").toInt(),
                     401);
            took << clock.elapsed();
        }
        // The first guess waits for nothing, the second for the first delay, the third double.
        QVERIFY2(took[1] >= 200 && took[2] >= 400,
                 qPrintable(QString("%1 %2").arg(took[1]).arg(took[2])));

        // The name is paced from another address too, and the address for another name; the
        // two share no key, so they wait side by side, and nothing else waits meanwhile.
        clock.start();
        auto sameName = sendSignIn("manager", "guess 3", QHostAddress("127.0.0.2"));
        auto sameAddress = sendSignIn("clerk", kPassword);
        QTest::qWait(100);
        QCOMPARE(call("companyRegister", {{"cust_id", "DEMO01"}}).value("code").toInt(), 200);
        QCOMPARE(list("workflow/getWorkflowList", "wf_list", 1, "1").isEmpty(), false);
        QVERIFY(!sameName->bytesAvailable() && !sameAddress->bytesAvailable());
        QCOMPARE(codeOf(awaitReply(*sameName, 5000)), 401);
        QVERIFY(clock.elapsed() >= 750);
        QCOMPARE(codeOf(awaitReply(*sameAddress, 5000)), 200);
        QVERIFY(clock.elapsed() >= 750);

        // The right password still gets in after its wait (four wrong: 1.6 s), and clears
        // the name's streak: the next wrong one counts as the first again, 0.2 s and not 3.2 s
        // for the attempt after it. A sign-in of a fresh name and address, just before, says
        // what the hashing alone takes now.
        const auto timed = [&](const QString &user, const QString &password, const char *from) {
            clock.start();
            const int code =
                codeOf(awaitReply(*sendSignIn(user, password, QHostAddress(from)), 10000));
            return std::pair {code, clock.elapsed()};
        };
        QCOMPARE(timed("manager", kPassword, "127.0.0.3").first, 200);
        QCOMPARE(timed("manager", "guess 4", "127.0.0.4").first, 401);
        const auto [freshCode, hashing] = timed("clerk", kPassword, "127.0.0.6");
        QCOMPARE(freshCode, 200);
        const auto [code, paced] = timed("manager", kPassword, "127.0.0.5");
        QCOMPARE(code, 200);
        QVERIFY2(paced >= 150 && paced < hashing + 1500,
                 qPrintable(QString("%1 after a hash of %2").arg(paced).arg(hashing)));
    }

    void tooManyWaitingAreToldToWait()
    {
        DemoServer::Settings settings = testSettings();
        settings.signIn.firstDelayMs = 5000;
        QVERIFY(startFresh(settings));
        QCOMPARE(signIn("manager", "a guess", "1").value("code").toInt(), 401);
        // Eight may wait their turn for the name; the ninth and tenth hear so at once.
        std::vector<std::unique_ptr<QTcpSocket>> guesses;
        for (int i = 0; i < 10; ++i)
            guesses.push_back(sendSignIn("manager", "guess",
                                         QHostAddress(QStringLiteral("127.0.1.%1").arg(i + 1))));
        int toldToWait = 0;
        QElapsedTimer clock;
        clock.start();
        while (toldToWait < 2 && clock.elapsed() < 3000) {
            QTest::qWait(20);
            toldToWait = 0;
            for (const auto &g : guesses)
                toldToWait += g->bytesAvailable() > 0;
        }
        QCOMPARE(toldToWait, 2);
        int refused = 0;
        for (const auto &g : guesses) {
            if (g->bytesAvailable())
                refused += codeOf(awaitReply(*g)) == 429;
        }
        QCOMPARE(refused, 2);
    }

    void hashingHoldsUpNothingElse()
    {
        QVERIFY(startFresh()); // room for more connections than the short limits give
        // Sign-ins hash on a worker, one after another for the same name, while another
        // request that came after them is served at once.
        QList<QNetworkReply *> signIns;
        for (int i = 0; i < 4; ++i) {
            signIns << nam.post(formRequest(base() + "/revezezazid/authenticationWithMenu"),
                                form(signInFields("manager", kPassword, "1")));
        }
        QCOMPARE(call("companyRegister", {{"cust_id", "DEMO01"}}).value("code").toInt(), 200);
        QVERIFY(!signIns.last()->isFinished());
        for (QNetworkReply *reply : signIns)
            QCOMPARE(finish(reply).json().value("code").toInt(), 200);
    }

    void numbersAndDatesAreStrict_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        const QString list = "workflow/getWorkflowList";
        QTest::newRow("leading blank") << list << "comp_id"
                                       << " 1";
        QTest::newRow("plus sign") << list << "comp_id"
                                   << "+1";
        QTest::newRow("nul after") << list << "comp_id" << QString("1") + QChar(0);
        QTest::newRow("trailing blank") << list << "user_no"
                                        << "1 ";
        QTest::newRow("hexadecimal") << list << "user_no"
                                     << "0x1";
        QTest::newRow("exponent") << list << "user_no"
                                  << "1e3";
        QTest::newRow("fraction") << list << "user_no"
                                  << "1.0";
        QTest::newRow("other digits") << list << "comp_id" << QString::fromUtf8("\xef\xbc\x91");
        QTest::newRow("too long") << list << "comp_id"
                                  << "1234567890123456789";
        QTest::newRow("empty") << list << "comp_id"
                               << "";
        QTest::newRow("SQL") << list << "comp_id"
                             << "1 OR 1=1";
        const QString ageing = "dbtrBalanceDetail";
        QTest::newRow("date and text") << ageing << "date_to"
                                       << "2026-12-01 and text";
        QTest::newRow("date without zeros") << ageing << "date_to"
                                            << "2026-1-1";
        QTest::newRow("no such date") << ageing << "date_from"
                                      << "2026-02-29";
        QTest::newRow("date and time") << ageing << "date_from"
                                       << "2026-01-01T00:00";
        QTest::newRow("decimal price") << "prdtCatalogueDetail"
                                       << "prdt_price"
                                       << "1,299.90";
    }
    void numbersAndDatesAreStrict()
    {
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, value);
        Fields fields {{"comp_id", "1"},
                       {"user_no", "1"},
                       {"role_no", "1"},
                       {"dbtr_no", "2"},
                       {"date_from", "2026-01-01"},
                       {"date_to", "2026-02-01"},
                       {"acct_no", ""},
                       {"prdt_no", "1"},
                       {"prdt_price", ""}};
        const QJsonObject good = call(path, fields);
        QCOMPARE(good.value("code").toInt(), 200);
        for (auto &f : fields) {
            if (f.first == field)
                f.second = value;
        }
        const QJsonObject refused = call(path, fields);
        QCOMPARE(refused.value("code").toInt(), 400);
        QCOMPARE(refused.value("message").toString(), QStringLiteral("Invalid %1.").arg(field));
    }

    void theDatabaseIsTheOwnersAlone()
    {
        const QString file = QDir(dataDir()).filePath(DemoServer::databaseFileName());
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeGroup |
            QFileDevice::ExeOther;
        // A file copied in readable by all is made private when the server opens it.
        QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOther));
        QVERIFY(restart(false, shortLimits()));
        QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(file) & QFileDevice::ReadOwner);

        // A database made anew, in a folder made anew.
        stop();
        QTemporaryDir fresh;
        const QString dir = fresh.filePath("data");
        DemoServer made(kSecret, testSettings());
        QVERIFY2(made.open(dir, kPassword), qPrintable(made.lastError()));
        QCOMPARE(QFile::permissions(QDir(dir).filePath(DemoServer::databaseFileName())) & others,
                 QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(dir) & others, QFileDevice::Permissions());
        QVERIFY(startFresh(shortLimits()));
    }
};

QTEST_GUILESS_MAIN(TestHardening)
#include "tst_demoserver_hardening.moc"
