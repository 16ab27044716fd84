/*
 * Plays an HTTP server inside the test's own process, on a loopback port, with replies set up
 * beforehand. Each connection has a buffer in m_pending, where onReadyRead() gathers bytes until a
 * request is whole, records it in m_requests and chooses a reply, which answer() writes at once or
 * after a delay. A fixed page comes first, then a redirect, the path's own queue, the shared
 * queue, and last a plain success. Everything runs on the event loop, so the test must keep it
 * turning while it waits.
 */
#include "ScriptedServer.h"

#include "TestCertificate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// The first value wins when a name was sent twice. A missing field and an empty one both give an
// empty string; names() tells them apart.
QString ScriptedServer::Request::field(const QString &name) const
{
    for (const auto &f : fields) {
        if (f.first == name)
            return f.second;
    }
    return QString();
}

// Keeps the order in which the fields were sent, and repeated names too.
QStringList ScriptedServer::Request::names() const
{
    QStringList out;
    for (const auto &f : fields)
        out << f.first;
    return out;
}

// Changes the default TLS settings of the whole process for as long as this object lives. The
// former settings are put back whole, so nested objects must end in reverse order, or an older
// copy overwrites a newer one.
TrustedCertificate::TrustedCertificate(const QSslCertificate &certificate)
    : m_before(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = m_before;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedCertificate::~TrustedCertificate()
{
    QSslConfiguration::setDefaultConfiguration(m_before);
}

ScriptedServer::ScriptedServer(QObject *parent)
    : QObject(parent)
{ }

ScriptedServer::~ScriptedServer()
{
    // The sockets are the server's children; stop them telling us about their end while
    // our own members are going away.
    if (!m_server)
        return;
    const auto sockets = m_server->findChildren<QTcpSocket *>();
    for (QTcpSocket *s : sockets) {
        s->disconnect(this);
        s->abort();
    }
    m_server->close();
}

// Port 0 lets the system choose a free port, which port() then reports. The signal used comes once
// a connection is in the pending queue, so nextPendingConnection() has something to give.
bool ScriptedServer::start()
{
    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &ScriptedServer::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

// A new certificate is made for each call, and keeping it in m_certificate is what turns address()
// to https. The client has to accept it, for instance through a TrustedCertificate.
bool ScriptedServer::startTls()
{
    TestCertificate made;
    if (!made.make())
        return false;
    m_certificate = made.certificate();

    auto server = std::make_unique<QSslServer>();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(m_certificate);
    config.setPrivateKey(made.key());
    // The server asks the client for no certificate; the client's check of the server is not
    // affected.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(config);
    m_server = std::move(server);
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &ScriptedServer::onNewConnection);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString ScriptedServer::address() const
{
    const QString plain = QStringLiteral("127.0.0.1:%1").arg(port());
    return m_certificate.isNull() ? plain : QStringLiteral("https://") + plain;
}

// 0 until start() or startTls() has made a server, so address() is of use only after that.
quint16 ScriptedServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

void ScriptedServer::queueJson(const QJsonObject &reply, int delayMs)
{
    queueText(QJsonDocument(reply).toJson(QJsonDocument::Compact), delayMs);
}

ScriptedServer::Reply ScriptedServer::textReply(const QByteArray &body, int delayMs, int status,
                                                const QByteArray &contentType)
{
    Reply r;
    r.body = body;
    r.delayMs = delayMs;
    r.status = status;
    r.contentType = contentType;
    return r;
}

// Close and Silence carry just the fault and the delay, and answer() acts on them. HttpError and
// NotJson are ordinary replies with unusual content, written out like the others.
ScriptedServer::Reply ScriptedServer::faultReply(Fault fault, int delayMs)
{
    Reply r;
    r.fault = fault;
    r.delayMs = delayMs;
    if (fault == Fault::HttpError) {
        r.status = 500;
        r.body = "{\"code\":200}"; // a body that would pass, to show the status alone decides
    } else if (fault == Fault::NotJson) {
        r.body = "<html><body>Service unavailable</body></html>";
        r.contentType = "text/html";
    }
    return r;
}

void ScriptedServer::queueText(const QByteArray &body, int delayMs, int status,
                               const QByteArray &contentType)
{
    m_queue.enqueue(textReply(body, delayMs, status, contentType));
}

// Without a length the client can find the end of the body only by the connection closing, which
// answer() does for such a reply.
void ScriptedServer::queueUnsized(const QByteArray &body)
{
    Reply r;
    r.body = body;
    r.sized = false;
    m_queue.enqueue(r);
}

void ScriptedServer::queueFault(Fault fault, int delayMs)
{
    m_queue.enqueue(faultReply(fault, delayMs));
}

void ScriptedServer::queueJsonFor(const QString &path, const QJsonObject &reply, int delayMs)
{
    queueTextFor(path, QJsonDocument(reply).toJson(QJsonDocument::Compact), delayMs);
}

void ScriptedServer::queueTextFor(const QString &path, const QByteArray &body, int delayMs,
                                  int status, const QByteArray &contentType)
{
    // The path's queue is created on first use. It matches the path without a query, as
    // onReadyRead() looks it up.
    m_pathQueues[path].enqueue(textReply(body, delayMs, status, contentType));
}

void ScriptedServer::queueFaultFor(const QString &path, Fault fault, int delayMs)
{
    m_pathQueues[path].enqueue(faultReply(fault, delayMs));
}

// A page is not used up: it answers every request for its path, ahead of replies queued for that
// path.
void ScriptedServer::servePage(const QString &path, const QByteArray &html)
{
    m_pages.insert(path, html);
}

// Like a page it stays in force, but a page set for the same path hides it.
void ScriptedServer::serveRedirect(const QString &path, const QByteArray &location)
{
    m_redirects.insert(path, location);
}

QList<ScriptedServer::Request> ScriptedServer::requestsFor(const QString &path) const
{
    QList<Request> out;
    for (const Request &r : m_requests) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

// The server shares this thread, so events must be processed here or no request would ever arrive.
// The count is compared once more at the end, so one that came in the last slice still counts.
bool ScriptedServer::waitForCount(int n, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (count() < n && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return count() >= n;
}

QList<QPair<QString, QString>> ScriptedServer::parseForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> out;
    // Splitting an empty body would give one empty piece, and so a field without a name.
    if (body.isEmpty())
        return out;
    const QList<QByteArray> pairs = body.split('&');
    for (QByteArray pair : pairs) {
        // Plus signs become spaces before the percent decoding; the other way round, a real plus
        // sent as %2B would be lost. The body "a=1+2&b=%2B&c" gives a = "1 2", b = "+" and c = "".
        pair.replace('+', ' ');
        // Cuts at the first equals sign, so "a=b=c" is the field a with the value "b=c".
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        out.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                    QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return out;
}

void ScriptedServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The entry must exist before data is handled, because onReadyRead() ignores a socket it
        // does not find here.
        m_pending.insert(socket, Pending());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            // Deleted later, not at once, since the socket is still sending its own signal.
            socket->deleteLater();
        });
    }
}

// Called for every piece that arrives. Until the headers and the whole body are there it returns
// and leaves the bytes in the buffer for the next call.
void ScriptedServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->buffer += socket->readAll();
    const qsizetype headerEnd = it->buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray head = it->buffer.left(headerEnd);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // Stays 0 without a Content-Length header, so a request such as a GET is complete at the blank
    // line.
    qsizetype length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        // Trimming removes the carriage return left by splitting at line feeds; lowering the case
        // matches the header however the client writes it.
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The 4 is the blank line's own bytes: with headers of 100 bytes and a body of 20, the buffer
    // must hold 124.
    if (it->buffer.size() < headerEnd + 4 + length)
        return;
    const QByteArray body = it->buffer.mid(headerEnd + 4, length);
    // Takes off just this request, so bytes after it stay as the start of the next one on the same
    // connection.
    it->buffer.remove(0, headerEnd + 4 + length);

    Request request;
    request.target = QString::fromLatin1(requestLine.value(1));
    // The target "/list?page=2" has the path "/list", the form used for pages, redirects and
    // queues.
    request.path = QUrl(request.target).path();
    request.body = body;
    request.fields = parseForm(body);
    // Recorded before a reply is chosen, so requests that end in a fault are counted as well.
    m_requests.append(request);

    Reply reply;
    if (m_pages.contains(request.path)) {
        reply.body = m_pages.value(request.path);
        reply.contentType = "text/html; charset=utf-8";
    } else if (m_redirects.contains(request.path)) {
        reply.status = 302;
        reply.location = m_redirects.value(request.path);
        reply.contentType = "text/html; charset=utf-8";
    } else if (auto own = m_pathQueues.find(request.path);
               own != m_pathQueues.end() && !own->isEmpty()) {
        // Each queued reply serves one request; once the path's queue is empty, its requests fall
        // through to the shared queue.
        reply = own->dequeue();
    } else if (!m_queue.isEmpty())
        reply = m_queue.dequeue();
    else
        reply.body = "{\"code\":200}";
    // The reply is already chosen at this point, so one queued by a slot of this signal serves a
    // later request.
    emit requestArrived();

    if (reply.delayMs > 0) {
        // The client may hang up during the delay and the socket be deleted, which the guarded
        // pointer shows as null. A reply that finds its client gone is counted in m_hungUp instead
        // of written.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState)
                answer(guard, reply);
            else
                ++m_hungUp;
        });
    } else {
        answer(socket, reply);
    }
}

void ScriptedServer::answer(QTcpSocket *socket, const Reply &reply)
{
    switch (reply.fault) {
    case Fault::Close:
        socket->abort();
        return;
    case Fault::Silence:
        // Nothing is written and the connection stays open on this side, so the client waits until
        // it gives up by itself.
        m_silent.append(socket);
        return;
    default:
        break;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) +
        (reply.status == 200       ? " OK"
             : reply.status == 302 ? " Found"
                                   : " Internal Server Error") +
        "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.location.isEmpty())
        out += "Location: " + reply.location + "\r\n";
    if (!reply.sized) {
        out += "Connection: close\r\n\r\n";
        socket->write(out + reply.body);
        socket->disconnectFromHost(); // after the bytes have gone
        return;
    }
    // Counts bytes, not characters, as the header requires. The connection stays open, and a
    // further request on it comes in through onReadyRead() again.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    out += reply.body;
    socket->write(out);
}
