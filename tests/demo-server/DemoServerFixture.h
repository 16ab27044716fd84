#pragma once

#include "DemoServer.h"
#include "ServerRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class QNetworkReply;

// The demo server in the test's own process, over real HTTP on a loopback port. The
// database is seeded once per test program (hashing the seed users' passwords is slow by
// design) and every test starts from a copy of it.
class DemoServerFixture
{
public:
    using Fields = ServerRequest::Fields;

    static const QByteArray kSecret;
    static const QString kPassword;

    struct Http
    {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    // The day the server takes for today in this test program: the system's date when the
    // program first asks, so that a run across midnight sees one day throughout.
    static QDate today();

    // Settings with short waits after wrong passwords, so that tests that get a password
    // wrong on purpose do not wait long for the next attempt; today is today().
    static DemoServer::Settings testSettings();

    // Seeds the database that every test copies; false with a message on failure.
    bool seedOnce(QString *error);
    // A fresh copy of the seeded database and a server on it.
    bool startFresh(const DemoServer::Settings &settings = testSettings());
    // The same database, a new server: a restart.
    bool restart(bool reset = false, const DemoServer::Settings &settings = testSettings());
    void stop();

    QString base() const;
    QString dataDir() const { return m_dir ? m_dir->path() : QString(); }

    // A form post to `url`, typed as the app types it.
    static QNetworkRequest formRequest(const QString &url);
    // The form the app sends: the fields, the secret last.
    static QByteArray form(Fields fields);
    static Fields signInFields(const QString &user, const QString &password, const QString &compId);

    Http finish(QNetworkReply *reply);
    Http postRaw(const QString &path, const QByteArray &body);
    Http get(const QString &url);

    // The endpoint as the app calls it: the same form encoding, the secret last.
    QJsonObject call(const QString &path, Fields fields);
    QJsonObject signIn(const QString &user, const QString &password, const QString &compId);
    QJsonArray list(const QString &path, const QString &key, qint64 userNo, const QString &compId,
                    const QString &roleNo = QStringLiteral("1"));

    static QString idText(const QJsonValue &v);
    static QJsonObject findBy(const QJsonArray &rows, const QString &field, const QString &value);

    std::unique_ptr<DemoServer> server;
    QNetworkAccessManager nam;

private:
    QTemporaryDir m_seeded;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A test program whose tests all ask one server on one copy of the seeded database: it is
// started before the first test and stopped after the last.
class SharedDemoServerTest : public QObject, public DemoServerFixture
{
    Q_OBJECT

protected slots:
    void initTestCase();
    void cleanupTestCase() { stop(); }
};
