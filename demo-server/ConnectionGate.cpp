#include "ConnectionGate.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>

#include <limits>

namespace {

// How long a refused or evicted connection may take to drain its last reply.
constexpr int kLingerMs = 2000;

QByteArray refusal(int status, const char *reason, const QString &message)
{
    const QByteArray body = QJsonDocument(QJsonObject {{"code", status}, {"message", message}})
                                .toJson(QJsonDocument::Compact);
    return QByteArray("HTTP/1.1 ") + QByteArray::number(status) + ' ' + reason +
        "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
}

// Index just past the blank line that ends a request head, or -1. Lines may end in CRLF or,
// as the HTTP parser also allows, in LF alone.
qsizetype headEnd(const QByteArray &head, qsizetype from)
{
    for (qsizetype i = qMax<qsizetype>(0, from); i < head.size(); ++i) {
        if (head.at(i) != '\n')
            continue;
        if (i + 1 < head.size() && head.at(i + 1) == '\n')
            return i + 2;
        if (i + 2 < head.size() && head.at(i + 1) == '\r' && head.at(i + 2) == '\n')
            return i + 3;
    }
    return -1;
}

bool allDigits(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

// One accepted connection: where it stands in its current request, and its deadlines. It
// sees each byte before the HTTP server does, because its slot is connected first and the
// HTTP server reads everything that is there on every readyRead.
class GateConnection : public QObject
{
    Q_OBJECT

public:
    GateConnection(ConnectionGate *gate, QTcpSocket *socket, const QHostAddress &from)
        : QObject(gate)
        , m_gate(gate)
        , m_socket(socket)
        , m_from(from)
    {
        m_clock.start();
        socket->setParent(this);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &GateConnection::onDeadline);
        connect(socket, &QTcpSocket::readyRead, this, &GateConnection::onReadyRead);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] {
            m_lastActivity = now();
            m_replied = true;
            closeIfDone();
            rearm();
        });
        connect(socket, &QTcpSocket::disconnected, this, &GateConnection::drop);
        rearm();
    }

    ~GateConnection() override
    {
        releaseBody();
        m_gate->forget(this);
    }

    void acquire()
    {
        ++m_holds;
        rearm();
    }

    void release()
    {
        --m_holds;
        m_lastActivity = now();
        rearm();
    }

    const QHostAddress &from() const { return m_from; }
    bool closesAfterReply() const { return m_closeAfter; }
    bool isIdle() const { return m_phase == Phase::Between && m_holds == 0 && !m_closing; }
    qint64 idleFor() const { return now() - m_lastActivity; }
    // A request still on its way in, with no reply owed yet: turning it away loses nothing
    // but the client's time.
    bool isArriving() const { return m_phase != Phase::Between && m_holds == 0 && !m_closing; }
    qint64 arrivingFor() const { return now() - m_requestStart; }

    // Closes at once, without a word: for idle connections.
    void closeQuietly()
    {
        m_closing = true;
        releaseBody();
        m_gate->forget(this);
        if (m_socket)
            m_socket->abort();
        deleteLater();
    }

    // Answers that the server is busy and makes way at once for a newcomer.
    void turnAway()
    {
        refuse(503, "Service Unavailable",
               QStringLiteral("The server is busy; try again shortly."));
        m_gate->forget(this);
    }

private:
    enum class Phase { Between, Head, Body };

    qint64 now() const { return m_clock.elapsed(); }

    void onReadyRead()
    {
        if (!m_socket)
            return;
        m_lastActivity = now();
        const qint64 available = m_socket->bytesAvailable();
        // Nothing after a request that asked to close reaches the HTTP server.
        if (m_closing || m_finishing) {
            m_socket->skip(available);
            return;
        }
        QByteArray seen; // peeked once, only when a head needs reading
        qint64 offset = 0;
        while (offset < available && !m_closing) {
            if (m_phase == Phase::Body) {
                // Body bytes are only counted.
                const qint64 take = qMin(m_bodyLeft, available - offset);
                m_bodyLeft -= take;
                offset += take;
                if (m_bodyLeft == 0)
                    endRequest();
                continue;
            }
            if (m_finishing)
                break;
            if (seen.isNull())
                seen = m_socket->peek(available);
            if (m_phase == Phase::Between) {
                // Blank lines before a request are skipped, as the HTTP parser skips them.
                while (offset < available && (seen.at(offset) == '\r' || seen.at(offset) == '\n'))
                    ++offset;
                if (offset == available)
                    break;
                m_phase = Phase::Head;
                m_requestStart = now();
                m_head.clear();
            }
            offset += readHead(QByteArrayView(seen).sliced(offset));
        }
        rearm();
    }

    // Takes head bytes; returns how many of them belong to the head.
    qint64 readHead(QByteArrayView bytes)
    {
        const qsizetype before = m_head.size();
        const qsizetype room = m_gate->m_limits.maxHeadBytes - before;
        m_head.append(bytes.first(qMin<qsizetype>(room, bytes.size())));
        const qsizetype end = headEnd(m_head, before - 2);
        if (end < 0) {
            if (m_head.size() >= m_gate->m_limits.maxHeadBytes)
                refuse(431, "Request Header Fields Too Large",
                       QStringLiteral("The request head is too long."));
            return bytes.size();
        }
        m_head.truncate(end);
        checkHead();
        return end - before;
    }

    void checkHead()
    {
        const QList<QByteArray> lines = m_head.split('\n');
        // HTTP/1.0 closes after each reply unless it asks to keep the connection.
        const bool http10 = lines.first().trimmed().endsWith("HTTP/1.0");
        bool askedClose = false;
        bool askedKeepAlive = false;
        bool haveLength = false;
        qint64 length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QByteArray line = lines.at(i);
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty())
                continue;
            // A continued line or a doubled length could be read one way here and another
            // way by the HTTP parser; no client of ours sends either.
            const qsizetype colon = line.indexOf(':');
            if (line.startsWith(' ') || line.startsWith('\t') || colon <= 0)
                return refuse(400, "Bad Request", QStringLiteral("A header line is malformed."));
            const QByteArray name = line.left(colon);
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
                if (haveLength || !allDigits(value))
                    return refuse(400, "Bad Request",
                                  QStringLiteral("The request's length is not clear."));
                haveLength = true;
                length = value.toLongLong();
            } else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0) {
                return refuse(411, "Length Required",
                              QStringLiteral("The request must give its length."));
            } else if (name.compare("connection", Qt::CaseInsensitive) == 0) {
                for (const QByteArray &option : value.split(',')) {
                    const QByteArray o = option.trimmed();
                    askedClose |= o.compare("close", Qt::CaseInsensitive) == 0;
                    askedKeepAlive |= o.compare("keep-alive", Qt::CaseInsensitive) == 0;
                }
            }
        }
        const ConnectionGate::Limits &limits = m_gate->m_limits;
        if (length > limits.maxBodyBytes)
            return refuse(413, "Payload Too Large",
                          QStringLiteral("The request is larger than %1 KiB.")
                              .arg(limits.maxBodyBytes / 1024));
        if (length > 0 && m_gate->m_pendingBodyBytes + length > limits.maxPendingBodyBytes)
            return refuse(503, "Service Unavailable",
                          QStringLiteral("The server is busy; try again shortly."));
        m_closeAfter = askedClose || (http10 && !askedKeepAlive);
        m_head.clear();
        m_bodyLeft = length;
        if (length == 0)
            return endRequest();
        m_phase = Phase::Body;
        m_bodyStart = now();
        m_bodyLength = length;
        m_gate->m_pendingBodyBytes += length;
    }

    void endRequest()
    {
        releaseBody();
        m_phase = Phase::Between;
        if (m_closeAfter) {
            m_finishing = true;
            m_replied = false;
        }
    }

    void releaseBody()
    {
        m_gate->m_pendingBodyBytes -= m_bodyLength;
        m_bodyLength = 0;
    }

    // After a request that asked to close: once its reply is written and none is owed.
    void closeIfDone()
    {
        if (m_finishing && m_replied && m_holds == 0 && m_socket && !m_closing &&
            m_socket->bytesToWrite() == 0) {
            m_closing = true;
            m_closingSince = now();
            m_socket->disconnectFromHost();
        }
    }

    // Answers with an HTTP error and closes, reading nothing more.
    void refuse(int status, const char *reason, const QString &message)
    {
        if (m_closing || !m_socket)
            return;
        m_closing = true;
        m_closingSince = now();
        releaseBody();
        m_socket->skip(m_socket->bytesAvailable());
        m_socket->write(refusal(status, reason, message));
        m_socket->disconnectFromHost();
        rearm();
    }

    void onDeadline()
    {
        if (!m_socket || m_closing)
            return drop();
        if (m_phase == Phase::Between)
            return closeQuietly();
        refuse(408, "Request Timeout", QStringLiteral("The request took too long to arrive."));
    }

    void drop()
    {
        m_closing = true;
        releaseBody();
        m_gate->forget(this);
        if (m_socket)
            m_socket->abort();
        deleteLater();
    }

    void rearm()
    {
        const ConnectionGate::Limits &limits = m_gate->m_limits;
        qint64 deadline = -1;
        if (m_closing) {
            deadline = m_closingSince + kLingerMs;
        } else if (m_phase == Phase::Head) {
            deadline = m_requestStart + limits.headerTimeoutMs;
        } else if (m_phase == Phase::Body) {
            deadline = m_requestStart + limits.requestTimeoutMs;
            if (limits.minBodyBytesPerSecond > 0) {
                // The moment the bytes come so far fall behind the least rate.
                const qint64 received = m_bodyLength - m_bodyLeft;
                deadline = qMin(deadline,
                                m_bodyStart + limits.bodyGraceMs +
                                    received * 1000 / limits.minBodyBytesPerSecond);
            }
        } else if (m_holds == 0) {
            deadline = m_lastActivity + limits.idleTimeoutMs;
        }
        if (deadline < 0)
            m_timer.stop();
        else
            m_timer.start(
                int(qBound(qint64(0), deadline - now(), qint64(std::numeric_limits<int>::max()))));
    }

    ConnectionGate *m_gate;
    QPointer<QTcpSocket> m_socket;
    const QHostAddress m_from;
    QElapsedTimer m_clock;
    QTimer m_timer;
    Phase m_phase = Phase::Between;
    QByteArray m_head;
    qint64 m_bodyLeft = 0;
    qint64 m_bodyLength = 0; // counted in the gate's bodies under way until it is whole
    qint64 m_requestStart = 0;
    qint64 m_bodyStart = 0;
    qint64 m_lastActivity = 0;
    qint64 m_closingSince = 0;
    int m_holds = 0;
    bool m_closing = false;
    bool m_closeAfter = false; // the latest request asked to close after its reply
    bool m_finishing = false; // ...and has come whole: no request after it is read
    bool m_replied = false; // bytes went out since it came
};

ConnectionGate::ConnectionGate(const Limits &limits, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
{ }

ConnectionGate::~ConnectionGate()
{
    // Gone before the list they leave on their way out, also those already forgotten.
    qDeleteAll(findChildren<GateConnection *>(QString(), Qt::FindDirectChildrenOnly));
}

ConnectionGate::Hold ConnectionGate::hold(QTcpSocket *socket)
{
    auto *connection = socket ? qobject_cast<GateConnection *>(socket->parent()) : nullptr;
    if (!connection)
        return {};
    connection->acquire();
    return Hold(static_cast<void *>(connection),
                [guard = QPointer<GateConnection>(connection)](void *) {
                    if (guard)
                        guard->release();
                });
}

bool ConnectionGate::closesAfterReply(QTcpSocket *socket)
{
    auto *connection = socket ? qobject_cast<GateConnection *>(socket->parent()) : nullptr;
    return connection && connection->closesAfterReply();
}

void ConnectionGate::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (isTls()) {
        auto *tls = new QSslSocket;
        tls->setSslConfiguration(m_tls);
        socket = tls;
    } else {
        socket = new QTcpSocket;
    }
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // An IPv4 client reached over IPv6 is still the same address.
    QHostAddress from = socket->peerAddress();
    bool v4 = false;
    const quint32 ipv4 = from.toIPv4Address(&v4);
    if (v4)
        from = QHostAddress(ipv4);

    if (connectionsFrom(from) >= m_limits.maxConnectionsPerAddress && !makeRoom(from))
        return turnAway(socket, 429, "Too Many Requests",
                        QStringLiteral("Too many connections from this address; try again "
                                       "shortly."));
    // Every connection at work: this one is turned away rather than queued.
    if (m_connections.size() >= m_limits.maxConnections && !makeRoom() && !makeRoomFairly(from))
        return turnAway(socket, 503, "Service Unavailable",
                        QStringLiteral("The server is busy; try again shortly."));

    // Room for the largest request, so a request is never left half-read; no more is
    // taken from the network until the HTTP server has read it.
    socket->setReadBufferSize(m_limits.maxHeadBytes + m_limits.maxBodyBytes + 64 * 1024);
    m_connections.append(new GateConnection(this, socket, from));
    if (auto *tls = qobject_cast<QSslSocket *>(socket))
        tls->startServerEncryption();
    addPendingConnection(socket);
}

void ConnectionGate::turnAway(QTcpSocket *socket, int status, const char *reason,
                              const QString &message)
{
    socket->setParent(this);
    // A TLS client would read a plain reply as a broken handshake; it is only closed.
    if (!isTls())
        socket->write(refusal(status, reason, message));
    socket->disconnectFromHost();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kLingerMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

void ConnectionGate::forget(GateConnection *connection)
{
    m_connections.removeOne(connection);
}

int ConnectionGate::connectionsFrom(const QHostAddress &address) const
{
    int count = 0;
    for (const GateConnection *c : m_connections)
        count += c->from() == address;
    return count;
}

bool ConnectionGate::makeRoom(const QHostAddress &from)
{
    GateConnection *oldest = nullptr;
    for (GateConnection *c : std::as_const(m_connections)) {
        if (!from.isNull() && c->from() != from)
            continue;
        if (c->isIdle() && (!oldest || c->idleFor() > oldest->idleFor()))
            oldest = c;
    }
    if (!oldest)
        return false;
    oldest->closeQuietly();
    return true;
}

bool ConnectionGate::makeRoomFairly(const QHostAddress &newcomer)
{
    QHash<QHostAddress, int> counts;
    for (const GateConnection *c : std::as_const(m_connections))
        ++counts[c->from()];
    const int mine = counts.value(newcomer);
    GateConnection *oldest = nullptr;
    int most = 0;
    for (GateConnection *c : std::as_const(m_connections)) {
        const int theirs = counts.value(c->from());
        if (theirs < mine + 2 || !c->isArriving())
            continue;
        if (!oldest || theirs > most ||
            (theirs == most && c->arrivingFor() > oldest->arrivingFor())) {
            oldest = c;
            most = theirs;
        }
    }
    if (!oldest)
        return false;
    oldest->turnAway();
    return true;
}

#include "ConnectionGate.moc"
