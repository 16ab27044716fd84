#pragma once

#include "AccountEndpoints.h"
#include "ApprovalEndpoints.h"
#include "AttendanceEndpoints.h"
#include "CatalogueEndpoints.h"
#include "ConnectionGate.h"
#include "DemoClock.h"
#include "DemoDatabase.h"
#include "Endpoint.h"
#include "EnquiryEndpoints.h"
#include "MessageEndpoints.h"
#include "ReportPages.h"
#include "SignInThrottle.h"

#include <QByteArray>
#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <QSslConfiguration>
#include <QString>

#include <functional>

class QHttpServerRequest;
class QHttpServerResponder;

struct DemoServerSettings
{
    ConnectionGate::Limits limits;
    SignInThrottle::Settings signIn;
    // How long the slow report page takes.
    int slowReportMs = 4000;
    // The day the server takes for today; none follows the system clock.
    QDate today;
};

// The demo business server: every endpoint is a POST under "/revezezazid/" with a
// form-encoded body that must carry the application secret; replies are JSON objects (the
// product picture is image bytes). Report pages ("/revezezazid/report/<name>", GET, the
// secret in the query) and the "/about" page are HTML. Anything else is HTTP 404.
class DemoServer : public QObject
{
    Q_OBJECT

public:
    using Settings = DemoServerSettings;

    explicit DemoServer(const QByteArray &secret, const Settings &settings = Settings(),
                        QObject *parent = nullptr);
    ~DemoServer() override;

    static QString databaseFileName() { return QStringLiteral("revezezazid-demo.sqlite"); }

    // Opens the database in dataDir (made when missing) and seeds it when it is new, when
    // an earlier seed broke off, or when reset is set; the seeded users get seedPassword.
    bool open(const QString &dataDir, const QString &seedPassword, bool reset = false);
    QString lastError() const { return m_error; }

    // Serve TLS on every connection from now on; a null configuration means plain HTTP.
    void setTls(const QSslConfiguration &configuration) { m_tls = configuration; }
    // A server configuration from PEM files of a certificate (chain) and its private key;
    // null, with the reason in error, when they cannot be read or do not belong together.
    static QSslConfiguration loadTls(const QString &certFile, const QString &keyFile,
                                     QString *error);

    // Returns the port bound (the one picked when port is 0), or 0 on failure.
    quint16 listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_port; }
    int openConnections() const { return m_gate ? m_gate->openConnections() : 0; }

    DemoDatabase &database() { return m_db; }
    const Settings &settings() const { return m_settings; }
    const DemoClock &clock() const { return m_clock; }

    using Handler = std::function<Reply(Call &)>;
    // Adds the endpoint "/revezezazid/" + path. Before the handler runs, the secret has been
    // checked and the fields read as declared: a field that does not read as its kind is
    // refused with its own message, and the handler reads only checked values.
    void addEndpoint(const QString &path, const QList<Field> &fields, Handler handler);

    // "host:port" as the client reached this server, for the addresses in the menu.
    QString addressSeenBy(const Call &call) const;
    QString addressSeenBy(const QString &hostHeader) const;
    // The same with the scheme: "https://host:port" when serving TLS.
    QString baseSeenBy(const Call &call) const;

private:
    void reportPage(const QString &name, const QHttpServerRequest &request,
                    QHttpServerResponder &&responder);
    bool secretMatches(const QString &given) const;

    QByteArray m_secret;
    Settings m_settings;
    DemoClock m_clock {m_settings.today};
    QString m_error;
    quint16 m_port = 0;
    QHostAddress m_address;
    QSslConfiguration m_tls;
    DemoDatabase m_db;
    AccountEndpoints m_accounts {m_db};
    ApprovalEndpoints m_approvals {m_db, m_clock};
    EnquiryEndpoints m_enquiries {m_db};
    CatalogueEndpoints m_catalogue {m_db};
    MessageEndpoints m_messages {m_db, m_clock};
    AttendanceEndpoints m_attendance {m_db, m_clock};
    ReportPages m_reports {m_db};
    QHttpServer m_http;
    ConnectionGate *m_gate = nullptr; // owned by m_http once bound
};
