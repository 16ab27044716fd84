/*
 * Ties the database, the endpoint groups, the report pages and the HTTP listener into one server.
 * The constructor registers the routes, open() prepares the database file and seeds it when
 * needed, and listen() starts taking connections. A POST passes the secret check, then the field
 * check, then its handler, whose reply is written at once or sent later through an Answer.
 * setTls() belongs before listen(), which hands the configuration to the gate. The address and
 * port that listen() records also serve as the fallback for addresses given to clients. Failures
 * of open() and listen() leave their reason in m_error.
 */
#include "DemoServer.h"

#include "DemoSeed.h"
#include "FormFields.h"
#include "PasswordHash.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QTimer>
#include <QUrlQuery>

namespace {

const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");

// The page's own status is passed on, since Reply::bytes() would otherwise answer 200.
Reply htmlReply(const ReportPages::Page &page)
{
    return Reply::bytes(kHtml, page.html, page.status);
}

} // namespace

DemoServer::DemoServer(const QByteArray &secret, const Settings &settings, QObject *parent)
    : QObject(parent)
    , m_secret(secret)
    , m_settings(settings)
{
    // The groups register through addEndpoint(), which needs m_http. That member is declared after
    // them, so this has to wait for the constructor body, where every member exists.
    m_accounts.install(*this);
    m_approvals.install(*this);
    m_enquiries.install(*this);
    m_catalogue.install(*this);
    m_messages.install(*this);
    m_attendance.install(*this);

    // The argument takes one path segment as the report's name. The responder is moved on because
    // reportPage() may keep it beyond this call.
    m_http.route(QStringLiteral("/revezezazid/report/<arg>"), QHttpServerRequest::Method::Get,
                 [this](const QString &name, const QHttpServerRequest &request,
                        QHttpServerResponder &&responder) {
                     reportPage(name, request, std::move(responder));
                 });
    m_http.route(QStringLiteral("/about"), QHttpServerRequest::Method::Get,
                 [](QHttpServerResponder &&responder) {
                     Call::write(responder, htmlReply(ReportPages::about()));
                 });
}

DemoServer::~DemoServer() = default;

bool DemoServer::open(const QString &dataDir, const QString &seedPassword, bool reset)
{
    // Asked before mkpath(), which also succeeds for a folder that is already there and so could
    // not tell the two cases apart.
    const bool madeDir = !QFileInfo::exists(dataDir);
    if (!QDir().mkpath(dataDir)) {
        m_error = QStringLiteral("cannot make the data folder %1").arg(dataDir);
        return false;
    }
    // The database holds password hashes and the business data: its owner alone reads it.
    // A folder made here is private too; a folder given is left as its owner set it.
    if (madeDir)
        QFile::setPermissions(
            dataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString file = QDir(dataDir).filePath(databaseFileName());
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFileInfo::exists(file)) {
        // Made with its final mode, so it is never readable by others, not even briefly.
        QFile made(file);
        // NewOnly makes this fail if the file has appeared since the check above, rather than open
        // one whose mode was set by somebody else.
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
            m_error =
                QStringLiteral("cannot make the database %1: %2").arg(file, made.errorString());
            return false;
        }
    } else if (!QFile::setPermissions(file, ownerOnly)) {
        m_error = QStringLiteral("cannot make the database %1 private").arg(file);
        return false;
    }
    bool ok = m_db.open(file);
    // seed() fills an empty schema, so recreate() has to succeed first. The dates are laid around
    // the clock's day, which is the one fixed in the settings if there is one.
    if (ok && (reset || !m_db.isSeeded())) {
        ok = m_db.recreate() && DemoSeed::seed(m_db, seedPassword, m_clock.today());
    }
    if (!ok)
        m_error = QStringLiteral("database %1: %2").arg(file, m_db.lastError());
    return ok;
}

QSslConfiguration DemoServer::loadTls(const QString &certFile, const QString &keyFile,
                                      QString *error)
{
    // Every failure returns a null configuration, which the caller can tell by isNull(). The error
    // pointer is written without a check, so it must not be null.
    const auto fail = [error](const QString &why) {
        *error = why;
        return QSslConfiguration();
    };
    if (!QSslSocket::supportsSsl())
        return fail(QStringLiteral("this Qt has no TLS backend"));
    // The file may hold a whole chain. Its first certificate is the one compared with the key
    // below, so the server's own must come before the intermediate ones.
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certFile, QSsl::Pem);
    if (chain.isEmpty())
        return fail(QStringLiteral("no PEM certificate in %1").arg(certFile));
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the key %1").arg(keyFile));
    const QByteArray pem = file.readAll();
    QSslKey key;
    // QSslKey must be told the algorithm, which the caller does not give, so each is tried until
    // one parses. No passphrase is passed, so an encrypted key stays null in all three rounds.
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        key = QSslKey(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            break;
    }
    if (key.isNull())
        return fail(QStringLiteral("no unencrypted PEM private key in %1").arg(keyFile));
    if (chain.first().publicKey().algorithm() != key.algorithm())
        return fail(QStringLiteral("the key in %1 is not of the certificate's kind").arg(keyFile));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    // Clients are not asked for a certificate; they show the application secret instead.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

quint16 DemoServer::listen(const QHostAddress &address, quint16 port)
{
    // Until bind() hands the gate to m_http, this method owns it and must delete it on failure,
    // after its errorString() has been read. TLS is set before listening starts, so that the first
    // connection already gets it.
    auto *gate = new ConnectionGate(m_settings.limits);
    gate->setTls(m_tls);
    if (!gate->listen(address, port)) {
        m_error = QStringLiteral("cannot listen on %1:%2: %3")
                      .arg(address.toString())
                      .arg(port)
                      .arg(gate->errorString());
        delete gate;
        return 0;
    }
    m_http.bind(gate);
    m_gate = gate;
    m_port = gate->serverPort();
    m_address = address;
    return m_port;
}

void DemoServer::addEndpoint(const QString &path, const QList<Field> &fields, Handler handler)
{
    // The route outlives this call, so the lambda keeps its own copies of the fields and the
    // handler.
    m_http.route(QStringLiteral("/revezezazid/") + path, QHttpServerRequest::Method::Post,
                 [this, fields, handler = std::move(handler)](const QHttpServerRequest &request,
                                                              QHttpServerResponder &&responder) {
                     const FormFields form = FormFields::parse(request.body());
                     Call call(request, responder);
                     // Stays empty until something has settled the request. A wrong secret or a
                     // field that does not read fills it, and the handler runs only if both checks
                     // leave it empty.
                     std::optional<Reply> reply;
                     if (!secretMatches(form.value(QStringLiteral("app_secret"))))
                         reply = Reply::message(403, QStringLiteral("Access denied."));
                     else
                         reply = call.read(form, fields);
                     if (!reply)
                         reply = handler(call);
                     // A handler that returns later() without having taken an Answer would leave
                     // the client waiting, so a 500 goes out instead. A handler that did call
                     // answerLater() must return later(), because the responder has been moved
                     // away by then.
                     if (!reply->isLater())
                         Call::write(responder, *reply);
                     else if (!call.isTaken())
                         Call::write(responder,
                                     Reply::message(500,
                                                    QStringLiteral("The server could not "
                                                                   "complete the request.")));
                 });
}

void DemoServer::reportPage(const QString &name, const QHttpServerRequest &request,
                            QHttpServerResponder &&responder)
{
    // A menu address that already held a query gets the app's own query joined with a
    // second "?"; read every "?" after the first as a separator, so both forms work.
    QString raw = request.url().query(QUrl::FullyEncoded);
    // For example, the query "a=1?b=2" becomes "a=1&b=2". The query is read fully encoded, so a
    // question mark inside a value, written as %3F, is not touched.
    raw.replace(QLatin1Char('?'), QLatin1Char('&'));
    const QUrlQuery query(raw);
    if (!secretMatches(query.queryItemValue(QStringLiteral("app_secret"), QUrl::FullyDecoded))) {
        Call::write(responder, htmlReply(ReportPages::refused()));
        return;
    }
    const ReportPages::Page page =
        m_reports.report(name, query, m_clock.today(), m_settings.slowReportMs);
    if (page.delayMs <= 0) {
        Call::write(responder, htmlReply(page));
        return;
    }
    // A page that takes its time holds its own reply, not the server.
    Answer answer = Answer::over(std::move(responder));
    // With this as its context, the timer is dropped if the server goes first. The lambda is
    // mutable because send() is not const.
    QTimer::singleShot(page.delayMs, this,
                       [answer, page]() mutable { answer.send(htmlReply(page)); });
}

bool DemoServer::secretMatches(const QString &given) const
{
    // An empty configured secret matches nothing, not even an absent field, so such a server
    // refuses every endpoint and report. The comparison avoids ==, whose running time can depend
    // on where two values first differ.
    return !m_secret.isEmpty() && PasswordHash::constantTimeEquals(given.toUtf8(), m_secret);
}

QString DemoServer::addressSeenBy(const Call &call) const
{
    return addressSeenBy(call.host());
}

QString DemoServer::baseSeenBy(const Call &call) const
{
    return (m_tls.isNull() ? QStringLiteral("http://") : QStringLiteral("https://")) +
        addressSeenBy(call);
}

QString DemoServer::addressSeenBy(const QString &hostHeader) const
{
    // The Host header is what the client typed into its profile; it goes back into
    // addresses only when it is a plain host name or address with an optional port.
    static const QRegularExpression plainHost(
        QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])(:[0-9]{1,5})?$"));
    // "demo:8080" and "[::1]:8080" pass; "demo/path", "user@demo" and an empty header do not, and
    // get the listening address below.
    if (plainHost.match(hostHeader).hasMatch())
        return hostHeader;
    QString host = m_address.toString();
    // A wildcard address is nothing a client can connect to, so loopback stands in for it. An IPv6
    // address needs brackets to keep its colons apart from the port's: ::1 with port 8080 gives
    // "[::1]:8080".
    if (m_address == QHostAddress::Any || m_address == QHostAddress::AnyIPv4 ||
        m_address == QHostAddress::AnyIPv6)
        host = QStringLiteral("127.0.0.1");
    else if (m_address.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return host + QLatin1Char(':') + QString::number(m_port);
}
