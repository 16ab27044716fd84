#include "DemoServer.h"

#include "DemoSeed.h"
#include "FormFields.h"
#include "PasswordHash.h"

#include <QDate>
#include <QDir>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");

QHttpServerResponse htmlResponse(const ReportPages::Page &page)
{
    return QHttpServerResponse(kHtml, page.html,
                               static_cast<QHttpServerResponse::StatusCode>(page.status));
}

} // namespace

DemoServer::DemoServer(const QByteArray &secret, QObject *parent)
    : QObject(parent)
    , m_secret(secret)
{
    using Kind = ApprovalEndpoints::Kind;
    addEndpoint(QStringLiteral("companyRegister"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_accounts.companyRegister(form);
                });
    addEndpoint(QStringLiteral("authenticationWithMenu"),
                [this](const FormFields &form, const QHttpServerRequest &request) {
                    return m_accounts.authenticationWithMenu(form, addressSeenBy(request));
                });
    addEndpoint(QStringLiteral("workflow/getWorkflowList"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.workflowList(form, Kind::Workflow);
                });
    addEndpoint(QStringLiteral("workflow/getDocumentDetail"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.workflowDetail(form);
                });
    addEndpoint(QStringLiteral("workflow/runWorkFlow"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.runWorkflow(form, Kind::Workflow);
                });
    addEndpoint(QStringLiteral("masterWorkflow/getWorkflowList"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.workflowList(form, Kind::Master);
                });
    addEndpoint(QStringLiteral("masterWorkflow/getDocumentDetail"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.masterDetail(form);
                });
    addEndpoint(QStringLiteral("masterWorkflow/runWorkFlow"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.runWorkflow(form, Kind::Master);
                });
    addEndpoint(QStringLiteral("eleave/getLeaveList"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.leaveList(form);
                });
    addEndpoint(QStringLiteral("eleave/getLeaveDetail"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.leaveDetail(form);
                });
    addEndpoint(QStringLiteral("eleave/runEleave"),
                [this](const FormFields &form, const QHttpServerRequest &) {
                    return m_approvals.runLeave(form);
                });

    m_http.route(QStringLiteral("/revezezazid/report/<arg>"), QHttpServerRequest::Method::Get,
                 [this](const QString &name, const QHttpServerRequest &request) {
                     return reportPage(name, request);
                 });
    m_http.route(QStringLiteral("/about"), QHttpServerRequest::Method::Get,
                 [] { return htmlResponse(ReportPages::about()); });
}

DemoServer::~DemoServer() = default;

bool DemoServer::open(const QString &dataDir, const QString &seedPassword, bool reset)
{
    if (!QDir().mkpath(dataDir)) {
        m_error = QStringLiteral("cannot make the data folder %1").arg(dataDir);
        return false;
    }
    const QString file = QDir(dataDir).filePath(databaseFileName());
    bool ok = m_db.open(file);
    if (ok && (reset || !m_db.isSeeded())) {
        ok = m_db.recreate() && DemoSeed::seed(m_db, seedPassword, QDate::currentDate());
    }
    if (!ok)
        m_error = QStringLiteral("database %1: %2").arg(file, m_db.lastError());
    return ok;
}

quint16 DemoServer::listen(const QHostAddress &address, quint16 port)
{
    m_port = m_http.listen(address, port);
    m_address = address;
    if (m_port == 0)
        m_error = QStringLiteral("cannot listen on %1:%2").arg(address.toString()).arg(port);
    return m_port;
}

void DemoServer::addEndpoint(const QString &path, JsonHandler handler)
{
    m_http.route(QStringLiteral("/revezezazid/") + path, QHttpServerRequest::Method::Post,
                 [this, handler = std::move(handler)](const QHttpServerRequest &request) {
                     return answer(request, handler);
                 });
}

QHttpServerResponse DemoServer::answer(const QHttpServerRequest &request,
                                       const JsonHandler &handler)
{
    const FormFields form = FormFields::parse(request.body());
    QJsonObject reply;
    if (!secretMatches(form.value(QStringLiteral("app_secret"))))
        reply = QJsonObject {{"code", 403}, {"message", "Access denied."}};
    else
        reply = handler(form, request);
    return QHttpServerResponse(QByteArrayLiteral("application/json"),
                               QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

QHttpServerResponse DemoServer::reportPage(const QString &name, const QHttpServerRequest &request)
{
    const QUrlQuery query = request.query();
    if (!secretMatches(query.queryItemValue(QStringLiteral("app_secret"), QUrl::FullyDecoded)))
        return htmlResponse(ReportPages::refused());
    return htmlResponse(m_reports.report(name, query, QDate::currentDate()));
}

bool DemoServer::secretMatches(const QString &given) const
{
    return !m_secret.isEmpty() && PasswordHash::constantTimeEquals(given.toUtf8(), m_secret);
}

QString DemoServer::addressSeenBy(const QHttpServerRequest &request) const
{
    // The Host header is what the client typed into its profile; it goes back into
    // addresses only when it is a plain host name or address with an optional port.
    static const QRegularExpression plainHost(
        QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]{1,5})?$"));
    for (const auto &header : request.headers()) {
        if (header.first.compare("host", Qt::CaseInsensitive) == 0) {
            const QString host = QString::fromLatin1(header.second);
            if (plainHost.match(host).hasMatch())
                return host;
            break;
        }
    }
    QString host = m_address.toString();
    if (m_address == QHostAddress::Any || m_address == QHostAddress::AnyIPv4 ||
        m_address == QHostAddress::AnyIPv6)
        host = QStringLiteral("127.0.0.1");
    else if (m_address.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return host + QLatin1Char(':') + QString::number(m_port);
}
