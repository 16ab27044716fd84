/*
 * Runs a demo server inside the test process and talks to it over local HTTP. seedOnce() fills one
 * database, which has to succeed first; startFresh() then copies that file into a new temporary
 * directory and opens a server on it, so tests do not see each other's changes. Form calls add the
 * secret, post, and wait in finish() until the reply is a plain value.
 */
#include "DemoServerFixture.h"

#include "PasswordCodec.h"

#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

const QByteArray DemoServerFixture::kSecret = QByteArrayLiteral("00112233445566778899aabbccddeeff");
const QString DemoServerFixture::kPassword = QStringLiteral("Seed-Pass 9");

QDate DemoServerFixture::today()
{
    // Fixed at the first call, so a run that passes midnight keeps one day for the seeded data and
    // every later server.
    static const QDate day = QDate::currentDate();
    return day;
}

DemoServer::Settings DemoServerFixture::testSettings()
{
    DemoServer::Settings settings;
    settings.today = today();
    settings.signIn.firstDelayMs = 10;
    settings.signIn.maxDelayMs = 40;
    settings.slowReportMs = 300;
    return settings;
}

bool DemoServerFixture::seedOnce(QString *error)
{
    // Sends Qt's standard paths to test locations, away from the user's own files. The seeding
    // server is local, so it is gone before its database is copied.
    QStandardPaths::setTestModeEnabled(true);
    DemoServer first(kSecret, testSettings());
    if (first.open(m_seeded.path(), kPassword))
        return true;
    *error = first.lastError();
    return false;
}

bool DemoServerFixture::startFresh(const DemoServer::Settings &settings)
{
    // The server must go before its directory is replaced.
    stop();
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid() ||
        !QFile::copy(QDir(m_seeded.path()).filePath(DemoServer::databaseFileName()),
                     m_dir->filePath(DemoServer::databaseFileName())))
        return false;
    return restart(false, settings);
}

bool DemoServerFixture::restart(bool reset, const DemoServer::Settings &settings)
{
    // Destroys the old server first. Assigning alone would build the new one while the old still
    // existed.
    server.reset();
    server = std::make_unique<DemoServer>(kSecret, settings);
    // Port 0 lets the system pick a free one, which base() reads back. The directory is kept, so
    // data survives a restart without reset.
    return server->open(m_dir->path(), kPassword, reset) &&
        server->listen(QHostAddress::LocalHost, 0) != 0;
}

void DemoServerFixture::stop()
{
    server.reset();
    m_dir.reset();
}

QString DemoServerFixture::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server->port());
}

DemoServerFixture::Http DemoServerFixture::finish(QNetworkReply *reply)
{
    QSignalSpy done(reply, &QNetworkReply::finished);
    Http out;
    if (!reply->isFinished() && !done.wait(20000))
        return out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    out.body = reply->readAll();
    reply->deleteLater();
    return out;
}

QNetworkRequest DemoServerFixture::formRequest(const QString &url)
{
    QNetworkRequest request {QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

// Adds the secret last, so callers leave it out; postRaw() sends a body exactly as given.
QByteArray DemoServerFixture::form(Fields fields)
{
    fields.append({QStringLiteral("app_secret"), QString::fromLatin1(kSecret)});
    return ServerRequest::formBody(fields);
}

DemoServerFixture::Fields
DemoServerFixture::signInFields(const QString &user, const QString &password, const QString &compId)
{
    return {{"username", user}, {"password", PasswordCodec::encode(password)}, {"comp_id", compId}};
}

DemoServerFixture::Http DemoServerFixture::postRaw(const QString &path, const QByteArray &body)
{
    return finish(nam.post(formRequest(base() + path), body));
}

DemoServerFixture::Http DemoServerFixture::get(const QString &url)
{
    return finish(nam.get(QNetworkRequest {QUrl(url)}));
}

QJsonObject DemoServerFixture::call(const QString &path, Fields fields)
{
    const Http http = postRaw(QStringLiteral("/revezezazid/") + path, form(fields));
    // An unexpected answer is only logged and still returned, so a test can go on to check it.
    if (http.status != 200 || !http.contentType.startsWith("application/json"))
        qWarning() << path << "answered HTTP" << http.status << http.contentType;
    return http.json();
}

QJsonObject DemoServerFixture::signIn(const QString &user, const QString &password,
                                      const QString &compId)
{
    return call(QStringLiteral("authenticationWithMenu"), signInFields(user, password, compId));
}

QJsonArray DemoServerFixture::list(const QString &path, const QString &key, qint64 userNo,
                                   const QString &compId, const QString &roleNo)
{
    const QJsonObject reply = call(
        path, {{"comp_id", compId}, {"user_no", QString::number(userNo)}, {"role_no", roleNo}});
    return reply.value(key).toArray();
}

QString DemoServerFixture::idText(const QJsonValue &v)
{
    // Ids may come as number or text, and 15 and "15" both give "15". Going through an integer
    // keeps 1234567 from turning into "1.23457e+06".
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

QJsonObject DemoServerFixture::findBy(const QJsonArray &rows, const QString &field,
                                      const QString &value)
{
    // Returns the first match, or an empty object if no row has the value.
    for (const QJsonValue &row : rows) {
        if (idText(row.toObject().value(field)) == value)
            return row.toObject();
    }
    return QJsonObject();
}

void SharedDemoServerTest::initTestCase()
{
    QString error;
    QVERIFY2(seedOnce(&error), qPrintable(error));
    QVERIFY(startFresh());
}
