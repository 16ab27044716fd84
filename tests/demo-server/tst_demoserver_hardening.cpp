// The demo server under attack, over real HTTP: the body cap read from the head, the
// header, request and idle time-outs, the least body rate, the caps on open connections
// (in all and per address) and on bodies under way, another address served during an
// attack, "Connection: close" on every reply, the wait after wrong passwords that holds up
// nothing else and locks no owner out, strict numbers, dates and searches, and the
// database file's mode.
#include "DemoServerFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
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

    // Limits under which nothing times out while a test looks, so that what it sees is the
    // caps' doing alone.
    static DemoServer::Settings patientLimits()
    {
        DemoServer::Settings settings = testSettings();
        settings.limits.headerTimeoutMs = 60000;
        settings.limits.requestTimeoutMs = 60000;
        settings.limits.idleTimeoutMs = 60000;
        settings.limits.minBodyBytesPerSecond = 0;
        settings.limits.maxConnections = 12;
        settings.limits.maxConnectionsPerAddress = 3;
        return settings;
    }

    // A request to companyRegister whose body is `length` bytes, of which the first `sent`
    // go out now and the rest on finishUpload().
    static QByteArray uploadBody(qint64 length)
    {
        QByteArray body = "cust_id=DEMO01&app_secret=" + kSecret + "&pad=";
        return body + QByteArray(length - body.size(), 'x');
    }
    std::unique_ptr<QTcpSocket> upload(const char *from, qint64 length, qint64 sent)
    {
        auto socket = connectRaw(QHostAddress(from));
        socket->write(head(length) + uploadBody(length).left(sent));
        return socket;
    }
    static void finishUpload(QTcpSocket &socket, qint64 length, qint64 sent)
    {
        socket.write(uploadBody(length).mid(sent));
    }

    // Answered with a whole 200 from companyRegister, over a connection from `from`.
    bool servedFrom(const char *from)
    {
        auto socket = connectRaw(QHostAddress(from));
        const QByteArray body = "cust_id=DEMO01&app_secret=" + kSecret;
        socket->write(head(body.size()) + body);
        const QByteArray reply = awaitReply(*socket, 30000);
        if (!reply.startsWith("HTTP/1.1 200") || codeOf(reply) != 200) {
            qWarning("from %s: %s", from, reply.left(200).constData());
            return false;
        }
        return true;
    }

    static int stillConnected(const std::vector<std::unique_ptr<QTcpSocket>> &sockets)
    {
        int open = 0;
        for (const auto &s : sockets) {
            s->readAll();
            open += s->state() == QAbstractSocket::ConnectedState;
        }
        return open;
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

    void connectionsPerAddressAreCapped()
    {
        QVERIFY(startFresh(patientLimits()));
        // Three requests on their way from one address; a fourth connection from it is
        // turned away, while another address is served.
        std::vector<std::unique_ptr<QTcpSocket>> busy;
        for (int i = 0; i < 3; ++i)
            busy.push_back(upload("127.0.0.1", 2000, 1000));
        QTRY_COMPARE(server->pendingBodyBytes(), 3 * 2000);
        auto fourth = connectRaw();
        const QByteArray reply = awaitReply(*fourth);
        QVERIFY2(reply.startsWith("HTTP/1.1 429"), reply.constData());
        QCOMPARE(codeOf(reply), 429);
        QVERIFY(closedWithin(*fourth, 3000));
        QVERIFY(servedFrom("127.0.0.2"));
        QCOMPARE(stillConnected(busy), 3);

        // When the address's own connections are idle, its newcomer takes the place of the
        // one idle the longest, as for the cap on all connections.
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 3; ++i) {
            idle.push_back(connectRaw(QHostAddress("127.0.0.3")));
            QTRY_COMPARE(server->openConnections(), 3 + i + 1);
        }
        QVERIFY(servedFrom("127.0.0.3"));
        QVERIFY(closedWithin(*idle.front(), 3000));
        QCOMPARE(idle[1]->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(idle[2]->state(), QAbstractSocket::ConnectedState);
    }

    void anotherAddressIsServedDuringAnAttack_data()
    {
        QTest::addColumn<QString>("attack");
        QTest::addColumn<int>("addresses");
        QTest::addColumn<int>("held");
        // Thirty sockets against a pool of twelve: one address gets its share of three...
        QTest::newRow("slow heads") << "head" << 1 << 3;
        QTest::newRow("uploads kept just short") << "upload" << 1 << 3;
        // ...and when many addresses fill the pool, a newcomer from one that holds none
        // takes the place of the oldest unfinished request of one that holds the most.
        QTest::newRow("slow heads from five addresses") << "head" << 5 << 11;
    }
    void anotherAddressIsServedDuringAnAttack()
    {
        QFETCH(QString, attack);
        QFETCH(int, addresses);
        QFETCH(int, held);
        QVERIFY(startFresh(patientLimits()));
        const qint64 length = 1024 * 1024 - 1;
        std::vector<std::unique_ptr<QTcpSocket>> attackers;
        for (int i = 0; i < 30; ++i) {
            const QByteArray from = "127.0.0." + QByteArray::number(10 + i % addresses);
            if (attack == "head") {
                attackers.push_back(connectRaw(QHostAddress(QString::fromLatin1(from))));
                attackers.back()->write("POST /revezezazid/companyRegister HTTP/1.1\r\nHo");
            } else {
                attackers.push_back(upload(from.constData(), length, length - 1));
            }
        }
        // Every attacker has had its answer or its place.
        QTRY_COMPARE_WITH_TIMEOUT(stillConnected(attackers), addresses == 1 ? 3 : 12, 20000);
        if (attack == "upload")
            QTRY_COMPARE_WITH_TIMEOUT(server->pendingBodyBytes(), 3 * length, 20000);
        QVERIFY(servedFrom("127.0.0.2"));
        QVERIFY(servedFrom("127.0.0.3"));
        // ...while the attack still held its places: no time-out came to help.
        QCOMPARE(stillConnected(attackers), held);
    }

    void bodiesMustKeepUpTheLeastRate()
    {
        DemoServer::Settings settings = patientLimits();
        settings.limits.minBodyBytesPerSecond = 1000;
        settings.limits.bodyGraceMs = 300;
        QVERIFY(startFresh(settings));
        // A body that trickles (ten bytes a second) is refused as soon as it falls behind,
        // long before the request's own time-out...
        qint64 took = 0;
        const QByteArray reply = drip(head(100000), &took);
        QVERIFY2(reply.startsWith("HTTP/1.1 408"), reply.constData());
        QVERIFY(took >= 300);
        // ...and one ahead of the rate is served, however long it pauses within its lead.
        const qint64 length = 40000;
        auto ahead = upload("127.0.0.2", length, 30000);
        QTest::qWait(1000);
        QCOMPARE(ahead->state(), QAbstractSocket::ConnectedState);
        finishUpload(*ahead, length, 30000);
        const QByteArray served = awaitReply(*ahead, 30000);
        QVERIFY2(served.startsWith("HTTP/1.1 200"), served.left(200).constData());
    }

    void bodiesUnderWayShareTheirMemoryCap()
    {
        DemoServer::Settings settings = patientLimits();
        settings.limits.maxPendingBodyBytes = 5 * 1024 * 1024 / 2;
        QVERIFY(startFresh(settings));
        const qint64 mib = 1024 * 1024;
        auto first = upload("127.0.0.2", mib, 1000);
        auto second = upload("127.0.0.3", mib, 1000);
        QTRY_COMPARE(server->pendingBodyBytes(), 2 * mib);
        // A third megabyte would go over: it is told to come back, before a byte of it is read.
        auto third = upload("127.0.0.4", mib, 0);
        const QByteArray busy = awaitReply(*third);
        QVERIFY2(busy.startsWith("HTTP/1.1 503"), busy.constData());
        QCOMPARE(codeOf(busy), 503);
        // What fits in the room left is served.
        QVERIFY(servedFrom("127.0.0.5"));
        // A body that comes whole gives its room back.
        finishUpload(*first, mib, 1000);
        QVERIFY(awaitReply(*first, 30000).startsWith("HTTP/1.1 200"));
        QTRY_COMPARE(server->pendingBodyBytes(), mib);
        auto fourth = upload("127.0.0.4", mib, 1000);
        QTRY_COMPARE(server->pendingBodyBytes(), 2 * mib);
        QCOMPARE(fourth->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(fourth->bytesAvailable(), 0);
        finishUpload(*fourth, mib, 1000);
        QVERIFY(awaitReply(*fourth, 30000).startsWith("HTTP/1.1 200"));
        // A client that goes away mid-body gives it back too.
        second->abort();
        QTRY_COMPARE(server->pendingBodyBytes(), 0);
    }

    void connectionCloseIsHonouredOnEveryReply_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("closes");
        const QByteArray body = "cust_id=DEMO01&app_secret=" + kSecret;
        const QByteArray post = head(body.size(), "Connection: close\r\n") + body;
        QTest::newRow("no such page") << QByteArray("GET /nothing HTTP/1.1\r\nHost: x\r\n"
                                                    "Connection: close\r\n\r\n")
                                      << QByteArray("404") << true;
        QTest::newRow("wrong method") << QByteArray("GET /revezezazid/companyRegister HTTP/1.1\r\n"
                                                    "Host: x\r\nConnection: Close\r\n\r\n")
                                      << QByteArray("404") << true;
        QTest::newRow("about page") << QByteArray("GET /about HTTP/1.1\r\nHost: x\r\n"
                                                  "Connection: keep-alive, close\r\n\r\n")
                                    << QByteArray("200") << true;
        QTest::newRow("endpoint") << post << QByteArray("200") << true;
        QTest::newRow("wrong secret")
            << QByteArray(post).replace(kSecret, QByteArray(kSecret).replace('0', 'f'))
            << QByteArray("200") << true;
        QTest::newRow("reply that comes later")
            << QByteArray("GET /revezezazid/report/stock-valuation?comp_id=1&user_no=1&"
                          "app_secret=" +
                          kSecret + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
            << QByteArray("200") << true;
        const QByteArray signInBody = form(signInFields("manager", "a guess", "1"));
        QTest::newRow("sign-in") << head(signInBody.size(), "Connection: close\r\n")
                                        .replace("companyRegister", "authenticationWithMenu") +
                signInBody << QByteArray("200")
                                 << true;
        QTest::newRow("HTTP/1.0") << QByteArray("GET /nothing HTTP/1.0\r\nHost: x\r\n\r\n")
                                  << QByteArray("404") << true;
        QTest::newRow("HTTP/1.0 kept alive")
            << QByteArray("GET /about HTTP/1.0\r\nHost: x\r\nConnection: keep-alive\r\n\r\n")
            << QByteArray("200") << false;
        QTest::newRow("HTTP/1.1 kept alive")
            << QByteArray("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n") << QByteArray("404") << false;
    }
    void connectionCloseIsHonouredOnEveryReply()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QFETCH(bool, closes);
        // Nothing else closes a connection while the test looks.
        QVERIFY(startFresh(patientLimits()));
        auto socket = connectRaw();
        socket->write(request);
        const QByteArray reply = awaitReply(*socket, 30000);
        QVERIFY2(reply.startsWith("HTTP/1.1 " + status), reply.left(200).constData());
        const QByteArray replyHead = reply.left(reply.indexOf("\r\n\r\n")).toLower();
        QCOMPARE(replyHead.contains("\r\nconnection: close"), closes);
        if (closes) {
            QVERIFY(closedWithin(*socket, 5000));
            QTRY_COMPARE(server->openConnections(), 0);
        } else {
            QTest::qWait(200);
            QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
            QCOMPARE(server->openConnections(), 1);
        }
    }

    void searchesRefuseControlCharacters_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("NUL") << "stockBalanceEnquiry"
                             << "prdt_search" << QString(QChar(0));
        QTest::newRow("NUL after a letter") << "stockBalanceEnquiry"
                                            << "prdt_search" << QString("a") + QChar(0);
        QTest::newRow("start of heading") << "stockBalanceEnquiry"
                                          << "prdt_search" << QString(QChar(1));
        QTest::newRow("line feed") << "stockBalanceEnquiry"
                                   << "prdt_search"
                                   << "a\nb";
        QTest::newRow("delete") << "debtorList"
                                << "dbtr_code" << QString(QChar(0x7f));
        QTest::newRow("next line") << "debtorList"
                                   << "dbtr_code" << QString(QChar(0x85));
        QTest::newRow("group NUL") << "prdtGroup"
                                   << "prdt_group" << QString(QChar(0));
        QTest::newRow("brand unit separator") << "prdtBrand"
                                              << "prdt_brand" << QString(QChar(0x1f));
    }
    void searchesRefuseControlCharacters()
    {
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, value);
        const QJsonObject refused = call(path, {{field, value}, {"comp_id", "1"}});
        QCOMPARE(refused.value("code").toInt(), 400);
        QCOMPARE(refused.value("message").toString(), QStringLiteral("Invalid %1.").arg(field));
        // The same search without the control character is a search as ever.
        QString plain = value;
        plain.remove(QRegularExpression("[\\x00-\\x1f\\x7f-\\x9f]"));
        const int code = call(path, {{field, plain}, {"comp_id", "1"}}).value("code").toInt();
        QVERIFY2(code == 200 || code == 404, qPrintable(QString::number(code)));
    }

    void wrongPasswordsWaitLongerEachTime()
    {
        // How long each wait lasts is the throttle's own test, on a clock of its own; here,
        // over HTTP, the wait each wrong password sets, and what a wait holds and what it
        // does not. A wait of ten minutes is one that no step below outlasts.
        DemoServer::Settings settings = testSettings();
        settings.signIn.firstDelayMs = 100;
        settings.signIn.maxDelayMs = 6400;
        settings.signIn.freeFailuresPerAddress = 2;
        QVERIFY(startFresh(settings));
        for (qint64 wait : {100, 200, 400}) {
            QCOMPARE(signIn("manager", "a guess", "1").value("code").toInt(), 401);
            QCOMPARE(server->signInThrottle().delayFor("manager", "127.0.0.1"), wait);
        }
        QCOMPARE(server->signInThrottle().delayFor("manager", "127.0.0.2"), 0);

        settings.signIn.firstDelayMs = settings.signIn.maxDelayMs = 10 * 60 * 1000;
        QVERIFY(startFresh(settings));
        const SignInThrottle &throttle = server->signInThrottle();
        const auto answer = [this](const QString &user, const QString &password, const char *from) {
            return codeOf(awaitReply(*sendSignIn(user, password, QHostAddress(from)), 30000));
        };
        QCOMPARE(answer("manager", "guess 1", "127.0.0.1"), 401);
        auto held = sendSignIn("manager", "guess 2");
        QTRY_COMPARE(throttle.waiting(), 1);
        // The owner from another address, another user from the guessing address, and every
        // other request are answered while the guess waits.
        QCOMPARE(answer("manager", kPassword, "127.0.0.2"), 200);
        QCOMPARE(answer("clerk", kPassword, "127.0.0.1"), 200);
        QCOMPARE(call("companyRegister", {{"cust_id", "DEMO01"}}).value("code").toInt(), 200);
        QCOMPARE(throttle.waiting(), 1);
        QCOMPARE(held->bytesAvailable(), 0);

        // The guessing address has spent one of its two free wrong passwords; the clerk's
        // right one did not give it back, so the next wrong one makes the address wait.
        QCOMPARE(answer("nobody", "guess", "127.0.0.1"), 401);
        QCOMPARE(answer("clerk", kPassword, "127.0.0.1"), 200);
        QCOMPARE(answer("nobody else", "guess", "127.0.0.1"), 401);
        auto clerkHeld = sendSignIn("clerk", kPassword);
        QTRY_COMPARE(throttle.waiting(), 2);
        QCOMPARE(answer("clerk", kPassword, "127.0.0.3"), 200);
        QCOMPARE(throttle.waiting(), 2);
        QCOMPARE(clerkHeld->bytesAvailable(), 0);
    }

    void tooManyWaitingAreToldToWait()
    {
        DemoServer::Settings settings = testSettings();
        settings.signIn.firstDelayMs = 60000;
        settings.limits.maxConnectionsPerAddress = 16;
        QVERIFY(startFresh(settings));
        QCOMPARE(signIn("manager", "a guess", "1").value("code").toInt(), 401);
        // Eight guesses may wait their turn for the name at the address; the ninth and tenth
        // hear so at once.
        std::vector<std::unique_ptr<QTcpSocket>> guesses;
        for (int i = 0; i < 10; ++i)
            guesses.push_back(sendSignIn("manager", "guess"));
        int toldToWait = 0;
        QElapsedTimer clock;
        clock.start();
        while (toldToWait < 2 && clock.elapsed() < 10000) {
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
        QCOMPARE(server->signInThrottle().waiting(), 8);
        // The owner from elsewhere is not refused for what waits there.
        QCOMPARE(
            codeOf(awaitReply(*sendSignIn("manager", kPassword, QHostAddress("127.0.0.2")), 30000)),
            200);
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

    void theExecutableTakesTheLimits_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("refusal");
        QTest::newRow("one connection an address") << QStringList {"--max-connections-per-address",
                                                                   "1",
                                                                   "--min-body-rate",
                                                                   "0",
                                                                   "--body-grace-ms",
                                                                   "0"}
                                                   << QByteArray();
        QTest::newRow("no connection an address")
            << QStringList {"--max-connections-per-address", "0"}
            << QByteArray("--max-connections-per-address");
        QTest::newRow("negative rate")
            << QStringList {"--min-body-rate", "-1"} << QByteArray("--min-body-rate");
        QTest::newRow("memory not a number") << QStringList {"--max-pending-body-bytes", "32M"}
                                             << QByteArray("--max-pending-body-bytes");
    }
    void theExecutableTakesTheLimits()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, refusal);
        QProcess process;
        process.start(QStringLiteral(DEMO_SERVER_BINARY),
                      QStringList {"--port", "0", "--data", QDir(dataDir()).filePath("exe"),
                                   "--secret", QString::fromLatin1(kSecret)} +
                          args);
        if (!refusal.isEmpty()) {
            QVERIFY(process.waitForFinished(20000));
            QVERIFY(process.exitCode() != 0);
            QVERIFY(process.readAllStandardError().contains(refusal));
            return;
        }
        QByteArray line;
        while (!line.contains('\n') && process.waitForReadyRead(20000))
            line += process.readAllStandardOutput();
        const quint16 port = quint16(line.mid(line.lastIndexOf(':') + 1).trimmed().toUInt());
        QVERIFY2(port != 0, line.constData());
        // One request on its way holds the address's one place: a second connection from it
        // is turned away. The request comes behind a whole one in the same write, so that by
        // the whole one's reply the server has read it.
        QTcpSocket busy;
        busy.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(busy.waitForConnected(5000));
        const QByteArray body = "cust_id=DEMO01&app_secret=" + kSecret;
        busy.write(head(body.size()) + body + head(2000) + "cust_id=");
        QByteArray first;
        while (!first.contains("company_list") && busy.waitForReadyRead(10000))
            first += busy.readAll();
        QVERIFY2(first.startsWith("HTTP/1.1 200"), first.constData());
        QTcpSocket second;
        second.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(second.waitForConnected(5000));
        QByteArray reply;
        while (!reply.contains("}") && second.waitForReadyRead(10000))
            reply += second.readAll();
        QVERIFY2(reply.startsWith("HTTP/1.1 429"), reply.constData());
        process.terminate();
        QVERIFY(process.waitForFinished(10000));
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
