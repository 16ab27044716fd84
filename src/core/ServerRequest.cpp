#include "ServerRequest.h"

#include "NetworkLog.h"
#include "Platform.h"
#include "ShareData.h"

#include <QIODevice>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslError>
#include <QUrl>

namespace {

// The request body as a device that can be read once only. Qt's HTTP stack sends a POST
// again by itself when the connection closes before any answer; with a body it cannot
// rewind, it reports the failure instead, so an action never reaches the server twice
// without the user asking.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray bytes, QObject *parent)
        : QIODevice(parent)
        , m_bytes(std::move(bytes))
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
    : QObject(parent)
    , m_path(path)
    , m_timeoutMs(defaultTimeoutMs())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { fail(Fault::TimedOut); });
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
    return {QStringLiteral("app_secret"), ShareData::appSecret()};
}

QString ServerRequest::baseAddress(const QString &server)
{
    const QString tail = QStringLiteral("/revezezazid/");
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")}) {
        if (server.startsWith(scheme, Qt::CaseInsensitive))
            return scheme + server.mid(scheme.size()) + tail;
    }
    return QStringLiteral("http://") + server + tail;
}

QString ServerRequest::address(const QString &server, const QString &path)
{
    return baseAddress(server) + path;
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
    // Only the digits of 200 with leading zeros or a zero fraction: no blanks, signs or
    // exponents, which a looser number reading would let through.
    static const QRegularExpression spells200(QStringLiteral("^0*200(\\.0+)?$"));
    return code.isString() && spells200.match(code.toString()).hasMatch();
}

QString ServerRequest::untrustedText()
{
    return QStringLiteral("The server's certificate is not trusted, so the app did not "
                          "connect. Please check the server address.");
}

QString ServerRequest::faultText(const QString &usual) const
{
    return m_fault == Fault::Untrusted ? untrustedText() : usual;
}

void ServerRequest::send(const QString &server, const Fields &fields)
{
    drop();
    m_rows = JsonRows();
    m_lastBody = QByteArray();
    m_fault = Fault::None;
    m_untrusted = false;

    Fields all = fields;
    bool hasSecret = false;
    for (const Field &f : all)
        hasSecret = hasSecret || f.first == QLatin1String("app_secret");
    if (!hasSecret)
        all.append(secretField());

    QNetworkRequest request {QUrl(address(server, m_path))};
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
    // The network stack then reads no more of the body than this ahead of us, so a body
    // is held to the cap as it streams in, not once it has all come. Set on the next turn
    // of the loop: the stack hands the request to its own thread first, and forgets a
    // size set before that.
    QTimer::singleShot(0, reply, [reply] { reply->setReadBufferSize(kReadBufferBytes); });
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (QNetworkReply *r = m_reply.data(); r && !tooLong(r))
            reserveBody(r);
    });
    connect(reply, &QNetworkReply::readyRead, this, &ServerRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &ServerRequest::onFinished);
    // The platform's checks stand: a certificate that does not verify ends the call.
    connect(reply, &QNetworkReply::sslErrors, this, [this] { m_untrusted = true; });
    m_timer.start(m_timeoutMs);
    qCInfo(lcNetwork).noquote() << "sent" << NetworkLog::endpointOf(m_path);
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
    m_body.squeeze();
    m_bodyReserved = false;
}

// True, after the fault has been reported, when the body is or will be over the cap.
bool ServerRequest::tooLong(QNetworkReply *reply)
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if ((length.isValid() && length.toLongLong() > m_maxBody) || m_body.size() > m_maxBody) {
        fail(Fault::TooLarge);
        return true;
    }
    return false;
}

// Room for the whole body at once, so that it never moves while it grows: a buffer that
// moves holds the old bytes and the new at the same moment. Room that is never written to
// takes address space, not memory. The list reader reads a little past the end.
void ServerRequest::reserveBody(QNetworkReply *reply)
{
    if (m_bodyReserved)
        return;
    m_bodyReserved = true;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    m_body.reserve((length.isValid() ? length.toLongLong() : m_maxBody + 1) + JsonRows::kReadAhead);
}

void ServerRequest::onReadyRead()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply || tooLong(reply))
        return;
    reserveBody(reply);
    // Never more than one byte past the cap, however much has come.
    const qint64 room = m_maxBody + 1 - m_body.size();
    m_body += reply->read(qMin(room, reply->bytesAvailable()));
    tooLong(reply);
}

void ServerRequest::onFinished()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_untrusted) {
        fail(Fault::Untrusted);
        return;
    }
    if (status.isValid() && (status.toInt() < 200 || status.toInt() >= 300)) {
        fail(Fault::HttpStatus);
        return;
    }
    if (reply->error() != QNetworkReply::NoError || !status.isValid()) {
        fail(Fault::Network);
        return;
    }
    onReadyRead();
    if (!m_reply)
        return; // over the cap: already reported
    if (m_replyKind == ReplyKind::Bytes) {
        const QByteArray body = std::exchange(m_body, QByteArray());
        qCInfo(lcNetwork).noquote() << "replied" << NetworkLog::endpointOf(m_path) << "status"
                                    << status.toInt() << "bytes" << body.size();
        drop();
        emit bytesReplied(body);
        return;
    }
    QJsonObject object;
    JsonRows rows;
    const bool read = m_rowsField.isEmpty()
        ? JsonRows::readReply(m_body, &object)
        : JsonRows::splitReply(m_body, m_rowsField, &object, &rows, m_fieldOrder);
    if (!read) {
        fail(JsonRows::isNullText(m_body) ? Fault::NullReply : Fault::NotJson);
        return;
    }
    m_rows = rows;
    if (m_keepBody)
        m_lastBody = m_body;
    qCInfo(lcNetwork).noquote() << "replied" << NetworkLog::endpointOf(m_path) << "status"
                                << status.toInt() << "bytes" << m_body.size();
    drop();
    emit replied(object);
}

void ServerRequest::fail(Fault why)
{
    logFault(why);
    drop();
    m_fault = why;
    emit faulted();
}

// The kind of fault, the HTTP status when one came ("-" when none did) and the network
// stack's own error code; never its error text, which holds the whole address.
void ServerRequest::logFault(Fault why) const
{
    if (!lcNetwork().isInfoEnabled())
        return;
    const QNetworkReply *reply = m_reply.data();
    const QVariant status =
        reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    const QNetworkReply::NetworkError error = reply ? reply->error() : QNetworkReply::NoError;
    QString line = QStringLiteral("fault ") + NetworkLog::endpointOf(m_path) + QLatin1Char(' ') +
        QLatin1String(QMetaEnum::fromType<Fault>().valueToKey(int(why))) +
        QStringLiteral(" status ") +
        (status.isValid() ? QString::number(status.toInt()) : QStringLiteral("-"));
    if (error != QNetworkReply::NoError)
        line += QLatin1Char(' ') +
            QLatin1String(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
    qCInfo(lcNetwork).noquote() << line;
}
