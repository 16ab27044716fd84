#include "ServerRequest.h"

#include "Platform.h"
#include "ShareData.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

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

    Fields all = fields;
    bool hasSecret = false;
    for (const Field &f : all)
        hasSecret = hasSecret || f.first == QLatin1String("app_secret");
    if (!hasSecret)
        all.append(secretField());

    QNetworkRequest request{ QUrl(address(server, m_path)) };
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    // A request is never repeated or redirected behind the user's back.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    QNetworkAccessManager *manager = m_manager ? m_manager : Platform::network();
    m_body.clear();
    QNetworkReply *reply = manager->post(request, formBody(all));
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
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(m_body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        fail();
        return;
    }
    const QJsonObject object = doc.object();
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
