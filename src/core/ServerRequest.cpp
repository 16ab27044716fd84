#include "ServerRequest.h"

#include "Platform.h"
#include "ShareData.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// The request body as a device that can be read once only. Qt's HTTP stack sends a POST
// again by itself when the connection closes before any answer; with a body it cannot
// rewind, it reports the failure instead, so an action never reaches the server twice
// without the user asking.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_bytes.size() - m_pos + QIODevice::bytesAvailable();
    }
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 n = qMin(max, qint64(m_bytes.size()) - m_pos);
        if (n <= 0)
            return m_pos >= m_bytes.size() ? -1 : 0;
        memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_pos = 0;
};

} // namespace

ServerRequest::ServerRequest(const QString &path, QObject *parent)
    : QObject(parent), m_path(path), m_timeoutMs(defaultTimeoutMs())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ServerRequest::onTimeout);
}

ServerRequest::~ServerRequest()
{
    drop();
}

int ServerRequest::defaultTimeoutMs()
{
    bool ok = false;
    const int fromEnv = qEnvironmentVariableIntValue("REVEZ_REQUEST_TIMEOUT_MS", &ok);
    return ok && fromEnv > 0 ? fromEnv : 30000;
}

ServerRequest::Field ServerRequest::secretField()
{
    return { QStringLiteral("app_secret"), ShareData::appSecret() };
}

QString ServerRequest::address(const QString &server, const QString &path)
{
    return QStringLiteral("http://") + server + QStringLiteral("/revezezazid/") + path;
}

QByteArray ServerRequest::formBody(const Fields &fields)
{
    QByteArray body;
    for (const Field &f : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(f.first);
        body += '=';
        body += QUrl::toPercentEncoding(f.second);
    }
    return body;
}

bool ServerRequest::isSuccess(const QJsonObject &reply)
{
    const QJsonValue code = reply.value(QLatin1String("code"));
    if (code.isDouble())
        return code.toDouble() == 200.0;
    if (code.isString()) {
        bool ok = false;
        const double v = code.toString().toDouble(&ok);
        return ok && v == 200.0;
    }
    return false;
}

void ServerRequest::send(const QString &server, const Fields &fields)
{
    drop();
    m_rows = JsonRows();

    Fields all = fields;
    bool hasSecret = false;
    for (const Field &f : all)
        hasSecret = hasSecret || f.first == QLatin1String("app_secret");
    if (!hasSecret)
        all.append(secretField());

    QNetworkRequest request{ QUrl(address(server, m_path)) };
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", m_replyKind == ReplyKind::Bytes ? "*/*" : "application/json");
    // A request is never repeated or redirected behind the user's back.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    QNetworkAccessManager *manager = m_manager ? m_manager : Platform::network();
    m_body.clear();
    const QByteArray body = formBody(all);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto *device = new OneShotBody(body, nullptr);
    QNetworkReply *reply = manager->post(request, device);
    device->setParent(reply);
    m_reply = reply;
    connect(reply, &QNetworkReply::readyRead, this, &ServerRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &ServerRequest::onFinished);
    m_timer.start(m_timeoutMs);
    emit sent();
}

void ServerRequest::abort()
{
    drop();
}

void ServerRequest::drop()
{
    m_timer.stop();
    if (QNetworkReply *reply = m_reply.data()) {
        m_reply.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
}

void ServerRequest::onReadyRead()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > kMaxBodyBytes) {
        fail();
        return;
    }
    m_body += reply->readAll();
    if (m_body.size() > kMaxBodyBytes)
        fail();
}

void ServerRequest::onFinished()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        fail();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300) {
        fail();
        return;
    }
    m_body += reply->readAll();
    if (m_body.size() > kMaxBodyBytes) {
        fail();
        return;
    }
    if (m_replyKind == ReplyKind::Bytes) {
        const QByteArray body = std::exchange(m_body, QByteArray());
        drop();
        emit bytesReplied(body);
        return;
    }
    QJsonObject object;
    if (!m_rowsField.isEmpty()) {
        JsonRows rows;
        if (!JsonRows::splitReply(m_body, m_rowsField, &object, &rows)) {
            fail();
            return;
        }
        m_rows = rows;
    } else {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(m_body, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            fail();
            return;
        }
        object = doc.object();
    }
    drop();
    emit replied(object);
}

void ServerRequest::onTimeout()
{
    fail();
}

void ServerRequest::fail()
{
    drop();
    emit faulted();
}
