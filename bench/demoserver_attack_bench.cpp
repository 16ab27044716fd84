// The demo server under attack from loopback, as one hostile client would mount it, and a
// newcomer from another loopback address meanwhile: the time from its connection to its
// whole reply (a company list, "Connection: close"). The server is the real executable
// with its default limits; the attack runs in a thread of its own; the newcomer waits in
// the benchmark's thread.
//
// BM_Newcomer/idle: no attack, the yardstick.
// BM_Newcomer/uploads: 100 uploads of just under 1 MiB from 127.0.0.1, each sent but for
//   its last byte and then held.
// BM_Newcomer/slow_heads: 110 request heads from 127.0.0.1, a byte every 2 s.
// BM_Newcomer/slow_heads_many_addresses: the same from 14 addresses (127.0.0.10 to .23), so
//   that the connections fill the pool without any address going over its share.
// An attacker socket that the server closes opens again a second later, for as long as the
// benchmark runs. Counters: the newcomer's median and longest wait (ms), the answers that
// were not a company list (`refused`), the attacker sockets connected at the end
// (`attack_open`) and the server's resident memory then (`server_mib`).
//
// BM_OwnerSignIn/idle and /while_guessed: the demo manager signing in from 127.0.0.2,
// alone and while eight connections from 127.0.0.1 guess at the manager's password back to
// back (after a few seconds of guessing, which the counters `guesses_wrong` and
// `guesses_refused` count); `refused` counts the owner's sign-ins that did not get in.
// The sign-in spends its password hash either way. It is taken REVEZ_BENCH_RUNS times (20
// by default).

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

const QByteArray kSecret = QByteArrayLiteral("00112233445566778899aabbccddeeff");
const QByteArray kPassword = QByteArrayLiteral("Bench-Pass 7");
const QHostAddress kServer(QHostAddress::LocalHost);

class Server
{
public:
    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("REVEZ_DEMO_PASSWORD"), QString::fromLatin1(kPassword));
        m_process.setProcessEnvironment(env);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        // REVEZ_BENCH_DEMO_SERVER runs another build of it, for a figure before a change.
        m_process.start(
            qEnvironmentVariable("REVEZ_BENCH_DEMO_SERVER", QStringLiteral(REVEZ_DEMO_SERVER)),
            {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_data.path(),
             QStringLiteral("--secret"), QString::fromLatin1(kSecret)});
        if (!m_process.waitForStarted(10000))
            return false;
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains('\n') && clock.elapsed() < 60000 &&
               m_process.state() == QProcess::Running) {
            if (m_process.waitForReadyRead(200))
                out += m_process.readAllStandardOutput();
        }
        const qsizetype colon = out.lastIndexOf(':');
        port = colon > 0 ? quint16(out.mid(colon + 1).trimmed().toUInt()) : 0;
        return port != 0;
    }

    ~Server()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    double residentMiB() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
        return -1;
    }

    quint16 port = 0;

private:
    QTemporaryDir m_data;
    QProcess m_process;
};

Server *g_server = nullptr;

QByteArray post(const QByteArray &path, const QByteArray &body, qint64 length = -1)
{
    return "POST /revezezazid/" + path +
        " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: " +
        QByteArray::number(length < 0 ? body.size() : length) + "\r\n\r\n" + body;
}

QByteArray signInBody(const QByteArray &user, const QByteArray &password)
{
    return "username=" + user + "&password=" + password.toBase64().toPercentEncoding() +
        "&comp_id=1&app_secret=" + kSecret;
}

// Where a whole reply ends in `in`, or -1 while it is still coming.
qsizetype replyEnd(const QByteArray &in)
{
    const qsizetype head = in.indexOf("\r\n\r\n");
    if (head < 0)
        return -1;
    const qsizetype at = in.left(head).toLower().indexOf("content-length:");
    const qint64 length =
        at < 0 ? 0 : in.mid(at + 15, in.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    return in.size() >= head + 4 + length ? head + 4 + length : -1;
}

// The reply is HTTP 200 with a JSON body whose code is 200 too.
bool served(const QByteArray &reply)
{
    const qsizetype end = replyEnd(reply);
    const qsizetype body = reply.indexOf("\r\n\r\n") + 4;
    return end > 0 && reply.startsWith("HTTP/1.1 200") &&
        QJsonDocument::fromJson(reply.mid(body, end - body)).object().value("code").toInt() == 200;
}

// One request over a new connection from `from`, waited for in this thread: whether it was
// served, and how long it took.
std::pair<bool, double> ask(const char *from, const QByteArray &request)
{
    QTcpSocket socket;
    socket.bind(QHostAddress(QString::fromLatin1(from)));
    QElapsedTimer clock;
    clock.start();
    socket.connectToHost(kServer, g_server->port);
    if (!socket.waitForConnected(10000))
        return {false, clock.nsecsElapsed() / 1e6};
    socket.write(request);
    QByteArray in;
    while (replyEnd(in) < 0 && socket.waitForReadyRead(30000))
        in += socket.readAll();
    return {served(in), clock.nsecsElapsed() / 1e6};
}

// The hostile client: its sockets live in the attack's thread.
class Attack : public QObject
{
public:
    enum class Kind { Uploads, SlowHeads, Guesses };

    Attack(Kind kind, int sockets, int addresses)
        : m_kind(kind)
        , m_count(sockets)
        , m_addresses(addresses)
    { }

    void start()
    {
        m_running = true;
        for (int i = 0; i < m_count; ++i)
            open(i);
        if (m_kind == Kind::SlowHeads) {
            connect(m_drip, &QTimer::timeout, this, &Attack::drip);
            m_drip->start(2000);
        }
    }

    void stop()
    {
        m_running = false;
        m_drip->stop();
        for (const QPointer<QTcpSocket> &s : std::as_const(m_sockets)) {
            if (s)
                s->abort();
        }
        qDeleteAll(findChildren<QTcpSocket *>(QString(), Qt::FindDirectChildrenOnly));
        m_sockets.clear();
    }

    int connectedCount() const
    {
        int n = 0;
        for (const QPointer<QTcpSocket> &s : m_sockets)
            n += s && s->state() == QAbstractSocket::ConnectedState;
        return n;
    }

    std::atomic<int> wrong {0};
    std::atomic<int> refused {0};
    std::atomic<int> openAtEnd {0};

private:
    static QByteArray slowHead()
    {
        return "POST /revezezazid/companyRegister HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 40\r\n\r\n";
    }

    void open(int i)
    {
        if (!m_running)
            return;
        auto *socket = new QTcpSocket(this);
        if (m_sockets.size() <= i)
            m_sockets.resize(i + 1);
        m_sockets[i] = socket;
        const QString from = m_addresses > 1
            ? QStringLiteral("127.0.0.%1").arg(10 + i % m_addresses)
            : QStringLiteral("127.0.0.1");
        socket->bind(QHostAddress(from));
        socket->setProperty("sent", 0);
        connect(socket, &QTcpSocket::connected, this, [this, socket] { begin(socket); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answered(socket); });
        // Closed by the server, or never let in: the same socket again a second later.
        const auto again = [this, socket, i] {
            if (socket->property("again").toBool())
                return;
            socket->setProperty("again", true);
            socket->deleteLater();
            QTimer::singleShot(1000, this, [this, i] { open(i); });
        };
        connect(socket, &QTcpSocket::disconnected, this, again);
        connect(socket, &QTcpSocket::errorOccurred, this, [socket, again] {
            if (socket->state() == QAbstractSocket::UnconnectedState)
                again();
        });
        socket->connectToHost(kServer, g_server->port);
    }

    void begin(QTcpSocket *socket)
    {
        switch (m_kind) {
        case Kind::Uploads: {
            const qint64 length = 1024 * 1024 - 1;
            const QByteArray body = "cust_id=DEMO01&app_secret=" + kSecret + "&pad=";
            socket->write(
                post("companyRegister", body + QByteArray(length - 1 - body.size(), 'x'), length));
            break;
        }
        case Kind::SlowHeads:
            socket->write(slowHead().left(1));
            socket->setProperty("sent", 1);
            break;
        case Kind::Guesses:
            guess(socket);
            break;
        }
    }

    void guess(QTcpSocket *socket)
    {
        socket->write(post("authenticationWithMenu",
                           signInBody("manager", "guess " + QByteArray::number(m_guess++))));
    }

    void answered(QTcpSocket *socket)
    {
        if (m_kind != Kind::Guesses) {
            socket->readAll();
            return;
        }
        QByteArray in = socket->property("in").toByteArray() + socket->readAll();
        for (qsizetype end = replyEnd(in); end >= 0; end = replyEnd(in)) {
            const qsizetype start = in.indexOf("\r\n\r\n") + 4;
            const QByteArray body = in.mid(start, end - start);
            if (body.contains("\"code\":401"))
                ++wrong;
            else
                ++refused;
            in.remove(0, end);
            guess(socket);
        }
        socket->setProperty("in", in);
    }

    void drip()
    {
        for (const QPointer<QTcpSocket> &s : std::as_const(m_sockets)) {
            if (!s || s->state() != QAbstractSocket::ConnectedState)
                continue;
            const int sent = s->property("sent").toInt();
            s->write(slowHead().mid(sent % (slowHead().size() - 4), 1));
            s->setProperty("sent", sent + 1);
        }
    }

    const Kind m_kind;
    const int m_count;
    const int m_addresses;
    bool m_running = false;
    int m_guess = 0;
    QList<QPointer<QTcpSocket>> m_sockets;
    QTimer *m_drip = new QTimer(this); // a child, so it moves to the attack's thread
};

// An attack under way in a thread of its own while it lives.
class Running
{
public:
    Running(Attack::Kind kind, int sockets, int addresses)
        : m_attack(new Attack(kind, sockets, addresses))
    {
        m_attack->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(m_attack, &Attack::start, Qt::BlockingQueuedConnection);
    }
    ~Running()
    {
        QMetaObject::invokeMethod(m_attack, &Attack::stop, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(m_attack, &QObject::deleteLater);
        m_thread.quit();
        m_thread.wait();
    }
    int open()
    {
        int n = 0;
        QMetaObject::invokeMethod(
            m_attack, [this] { return m_attack->connectedCount(); }, Qt::BlockingQueuedConnection,
            &n);
        return n;
    }
    const Attack &attack() const { return *m_attack; }

private:
    QThread m_thread;
    Attack *m_attack;
};

void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QThread::msleep(50);
}

void measure(benchmark::State &state, const char *from, const QByteArray &request,
             const std::function<int()> &attackOpen)
{
    QList<double> waits;
    int refused = 0;
    for (auto _ : state) {
        const auto [ok, ms] = ask(from, request);
        state.SetIterationTime(ms / 1000.0);
        waits << ms;
        refused += !ok;
    }
    const bench::Spread spread = bench::spread(waits);
    state.counters["median_ms"] = spread.median;
    state.counters["max_ms"] = spread.max;
    state.counters["refused"] = refused;
    state.counters["attack_open"] = attackOpen ? attackOpen() : 0;
    state.counters["server_mib"] = g_server->residentMiB();
}

QByteArray companyList()
{
    QByteArray request = post("companyRegister", "cust_id=DEMO01&app_secret=" + kSecret);
    return request.replace("\r\n\r\n", "\r\nConnection: close\r\n\r\n");
}

void BM_Newcomer(benchmark::State &state, int kind, int sockets, int addresses)
{
    std::unique_ptr<Running> attack;
    if (kind >= 0) {
        attack = std::make_unique<Running>(Attack::Kind(kind), sockets, addresses);
        settle(2500); // every attacker connected and refused or holding its place
    }
    measure(state, "127.0.0.2", companyList(), [&] { return attack ? attack->open() : 0; });
}

void BM_OwnerSignIn(benchmark::State &state, bool guessed)
{
    std::unique_ptr<Running> attack;
    if (guessed) {
        attack = std::make_unique<Running>(Attack::Kind::Guesses, 8, 1);
        settle(5000);
    }
    QByteArray request = post("authenticationWithMenu", signInBody("manager", kPassword));
    request.replace("\r\n\r\n", "\r\nConnection: close\r\n\r\n");
    measure(state, "127.0.0.2", request, [&] { return attack ? attack->open() : 0; });
    if (attack) {
        state.counters["guesses_wrong"] = attack->attack().wrong.load();
        state.counters["guesses_refused"] = attack->attack().refused.load();
    }
}

void registerAll()
{
    const struct
    {
        const char *name;
        int kind;
        int sockets;
        int addresses;
    } attacks[] = {
        {"idle", -1, 0, 0},
        {"uploads", int(Attack::Kind::Uploads), 100, 1},
        {"slow_heads", int(Attack::Kind::SlowHeads), 110, 1},
        {"slow_heads_many_addresses", int(Attack::Kind::SlowHeads), 110, 14},
    };
    for (const auto &a : attacks) {
        benchmark::RegisterBenchmark((std::string("BM_Newcomer/") + a.name).c_str(), BM_Newcomer,
                                     a.kind, a.sockets, a.addresses)
            ->Iterations(200)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (bool guessed : {false, true}) {
        benchmark::RegisterBenchmark(guessed ? "BM_OwnerSignIn/while_guessed"
                                             : "BM_OwnerSignIn/idle",
                                     BM_OwnerSignIn, guessed)
            ->Iterations(bench::runsWanted(20))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Server server;
    if (!server.start()) {
        std::fprintf(stderr, "The demo server did not start.\n");
        return 1;
    }
    g_server = &server;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
