#pragma once

#include <QHostAddress>
#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>

class QTcpSocket;
class GateConnection;

// The listening socket in front of the HTTP server. It watches every connection's bytes
// before the HTTP server reads them and turns away what no client of ours sends, so a
// hostile peer costs little and cannot shut others out: a body larger than the cap (refused
// from its Content-Length, before a byte of it is read), a head that is too long or takes
// too long to arrive, a body that trickles in below the least rate, more bodies under way
// than their memory cap, a connection that stays silent, more connections from one address
// than its share, and more connections than the cap (the one idle the longest makes way,
// else the oldest unfinished request of the address that holds the most; when neither can,
// the newcomer is refused). A request that asks for the connection to close ("Connection:
// close", or HTTP/1.0 without keep-alive) has it closed once its reply is out. With a TLS
// configuration every connection is TLS.
class ConnectionGate : public QTcpServer
{
    Q_OBJECT

public:
    struct Limits
    {
        qint64 maxBodyBytes = 1024 * 1024;
        int maxHeadBytes = 16 * 1024;
        // From a request's first byte to the end of its head.
        int headerTimeoutMs = 10000;
        // From a request's first byte to the end of its body.
        int requestTimeoutMs = 30000;
        // Once a body's first bodyGraceMs are over, it must have come at this rate at least,
        // counted from the end of its head; 0 for no least rate.
        int minBodyBytesPerSecond = 16 * 1024;
        int bodyGraceMs = 1000;
        // Silence on a connection with no request under way and no reply owed.
        int idleTimeoutMs = 15000;
        int maxConnections = 100;
        // Connections open at once from one client address.
        int maxConnectionsPerAddress = 8;
        // The lengths of all the bodies under way at once, which the HTTP server holds in
        // memory until each is whole; a body that would go over waits for another try (503).
        qint64 maxPendingBodyBytes = 32 * 1024 * 1024;
    };

    explicit ConnectionGate(const Limits &limits, QObject *parent = nullptr);
    ~ConnectionGate() override;

    void setTls(const QSslConfiguration &configuration) { m_tls = configuration; }
    bool isTls() const { return !m_tls.isNull(); }
    const Limits &limits() const { return m_limits; }
    int openConnections() const { return int(m_connections.size()); }
    // The declared lengths of the bodies on their way now.
    qint64 pendingBodyBytes() const { return m_pendingBodyBytes; }

    // Keeps the socket's connection from counting as idle while a reply is owed on it, for
    // as long as a copy of the hold lives. Empty for a socket the gate does not know.
    using Hold = std::shared_ptr<void>;
    static Hold hold(QTcpSocket *socket);
    // The request being answered on the socket asked for the connection to close after
    // its reply; the reply says "Connection: close".
    static bool closesAfterReply(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class GateConnection;
    void forget(GateConnection *connection);
    // Closes the connection idle the longest, of the address when one is given.
    bool makeRoom(const QHostAddress &from = QHostAddress());
    // Turns away the oldest unfinished request of the address that holds the most
    // connections, when it holds at least two more than the newcomer's address.
    bool makeRoomFairly(const QHostAddress &newcomer);
    int connectionsFrom(const QHostAddress &address) const;
    void turnAway(QTcpSocket *socket, int status, const char *reason, const QString &message);

    Limits m_limits;
    QSslConfiguration m_tls;
    QList<GateConnection *> m_connections;
    qint64 m_pendingBodyBytes = 0;
};
