#pragma once

#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>

class QTcpSocket;
class GateConnection;

// The listening socket in front of the HTTP server. It watches every connection's bytes
// before the HTTP server reads them and turns away what no client of ours sends, so a
// hostile peer costs little: a body larger than the cap (refused from its Content-Length,
// before a byte of it is read), a head that is too long or takes too long to arrive, a
// request that trickles in, a connection that stays silent, and more connections than the
// cap (the one idle the longest makes way; when none is idle the newcomer is refused).
// With a TLS configuration every connection is TLS.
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
        // Silence on a connection with no request under way and no reply owed.
        int idleTimeoutMs = 15000;
        int maxConnections = 100;
    };

    explicit ConnectionGate(const Limits &limits, QObject *parent = nullptr);
    ~ConnectionGate() override;

    void setTls(const QSslConfiguration &configuration) { m_tls = configuration; }
    bool isTls() const { return !m_tls.isNull(); }
    const Limits &limits() const { return m_limits; }
    int openConnections() const { return int(m_connections.size()); }

    // Keeps the socket's connection from counting as idle while a reply is owed on it, for
    // as long as a copy of the hold lives. Empty for a socket the gate does not know.
    using Hold = std::shared_ptr<void>;
    static Hold hold(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class GateConnection;
    void forget(GateConnection *connection);
    bool makeRoom();

    Limits m_limits;
    QSslConfiguration m_tls;
    QList<GateConnection *> m_connections;
};
