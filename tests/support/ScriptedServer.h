#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QQueue>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

class QTcpSocket;

// While it lives, certificates signed by `certificate` verify in this process, as those of a
// certificate authority the device trusts.
class TrustedCertificate
{
public:
    explicit TrustedCertificate(const QSslCertificate &certificate);
    ~TrustedCertificate();

private:
    QSslConfiguration m_before;
};

// A business server on loopback for the tests: it records every request (path and the
// form fields in the order they came) and answers each with the next queued reply, or
// with a fault (a closed connection, an HTTP error status, a body that is not JSON, no
// answer at all), after an optional delay. With nothing queued it answers {"code":200}.
// Built on a plain TCP server so that every kind of misbehaviour can be staged; startTls()
// serves the same over TLS, with a certificate that openssl makes for it at run time.
class ScriptedServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QString path; // "/revezezazid/companyRegister"
        QString target; // the path with its query, as sent
        QList<QPair<QString, QString>> fields; // decoded, in order
        QByteArray body; // as it came
        QString field(const QString &name) const;
        QStringList names() const;
    };

    enum class Fault { None, Close, HttpError, NotJson, Silence };

    explicit ScriptedServer(QObject *parent = nullptr);
    ~ScriptedServer() override;

    bool start();
    // Serves over TLS under a fresh self-signed certificate for 127.0.0.1.
    bool startTls();
    QSslCertificate certificate() const { return m_certificate; }
    // "127.0.0.1:PORT" ("https://127.0.0.1:PORT" over TLS), as a user types it into a profile.
    QString address() const;
    quint16 port() const;

    void queueJson(const QJsonObject &reply, int delayMs = 0);
    void queueText(const QByteArray &body, int delayMs = 0, int status = 200,
                   const QByteArray &contentType = "application/json");
    void queueFault(Fault fault, int delayMs = 0);
    // A reply whose body is not announced by a Content-Length: it ends when the connection
    // closes.
    void queueUnsized(const QByteArray &body);
    // Replies for one path only ("/revezezazid/prdtPicture"): a request for it takes the
    // next of these before the common queue, so that two requests out at once each get
    // their own answer, whichever arrives first.
    void queueJsonFor(const QString &path, const QJsonObject &reply, int delayMs = 0);
    void queueTextFor(const QString &path, const QByteArray &body, int delayMs = 0,
                      int status = 200, const QByteArray &contentType = "application/json");
    void queueFaultFor(const QString &path, Fault fault, int delayMs = 0);
    void clearQueue()
    {
        m_queue.clear();
        m_pathQueues.clear();
    }
    // Every request for the path is answered with the page (text/html), whatever is
    // queued: a web page's own extra requests then never take a queued reply.
    void servePage(const QString &path, const QByteArray &html);
    // Every request for the path is sent on to `location` (302 Found).
    void serveRedirect(const QString &path, const QByteArray &location);
    // The requests that came for the path.
    QList<Request> requestsFor(const QString &path) const;

    QList<Request> requests() const { return m_requests; }
    Request last() const { return m_requests.isEmpty() ? Request() : m_requests.constLast(); }
    int count() const { return int(m_requests.size()); }
    // Requests held by a delay whose client hung up before the answer went out.
    int hungUp() const { return m_hungUp; }
    // Spins the event loop until n requests have arrived in all, or the time is up.
    bool waitForCount(int n, int timeoutMs = 5000);

    static QList<QPair<QString, QString>> parseForm(const QByteArray &body);

signals:
    void requestArrived();

private:
    struct Reply
    {
        Fault fault = Fault::None;
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        int delayMs = 0;
        bool sized = true;
        QByteArray location;
    };
    struct Pending
    {
        QByteArray buffer;
    };

    static Reply textReply(const QByteArray &body, int delayMs, int status,
                           const QByteArray &contentType);
    static Reply faultReply(Fault fault, int delayMs);
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Reply &reply);

    std::unique_ptr<QTcpServer> m_server;
    QSslCertificate m_certificate;
    QQueue<Reply> m_queue;
    QHash<QString, QQueue<Reply>> m_pathQueues;
    QList<Request> m_requests;
    int m_hungUp = 0;
    QHash<QTcpSocket *, Pending> m_pending;
    QHash<QString, QByteArray> m_pages;
    QHash<QString, QByteArray> m_redirects;
    QList<QPointer<QTcpSocket>> m_silent;
};
