#pragma once

#include "AccountEndpoints.h"
#include "ApprovalEndpoints.h"
#include "DemoDatabase.h"
#include "ReportPages.h"

#include <QByteArray>
#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <QString>

#include <functional>

class FormFields;
class QHttpServerRequest;
class QHttpServerResponse;

// The demo business server: every endpoint is a POST under "/revezezazid/" with a
// form-encoded body that must carry the application secret; replies are JSON objects.
// Report pages ("/revezezazid/report/<name>", GET, the secret in the query) and the
// "/about" page are HTML. Anything else is HTTP 404.
class DemoServer : public QObject
{
    Q_OBJECT

public:
    explicit DemoServer(const QByteArray &secret, QObject *parent = nullptr);
    ~DemoServer() override;

    static QString databaseFileName() { return QStringLiteral("revezezazid-demo.sqlite"); }

    // Opens the database in dataDir (made when missing) and seeds it when it is new, when
    // an earlier seed broke off, or when reset is set; the seeded users get seedPassword.
    bool open(const QString &dataDir, const QString &seedPassword, bool reset = false);
    QString lastError() const { return m_error; }

    // Returns the port bound (the one picked when port is 0), or 0 on failure.
    quint16 listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_port; }

    DemoDatabase &database() { return m_db; }

private:
    using JsonHandler = std::function<QJsonObject(const FormFields &, const QHttpServerRequest &)>;

    void addEndpoint(const QString &path, JsonHandler handler);
    QHttpServerResponse answer(const QHttpServerRequest &request, const JsonHandler &handler);
    QHttpServerResponse reportPage(const QString &name, const QHttpServerRequest &request);
    bool secretMatches(const QString &given) const;
    // "host:port" as the client reached this server, for the addresses in the menu.
    QString addressSeenBy(const QHttpServerRequest &request) const;

    QByteArray m_secret;
    QString m_error;
    quint16 m_port = 0;
    QHostAddress m_address;
    DemoDatabase m_db;
    AccountEndpoints m_accounts {m_db};
    ApprovalEndpoints m_approvals {m_db};
    ReportPages m_reports {m_db};
    QHttpServer m_http;
};
