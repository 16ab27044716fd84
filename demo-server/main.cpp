// The demo business server's command line: where to listen, where the database lives,
// the application secret, --reset to seed the database anew, --today to fix the day it takes
// for today, a certificate and key to serve TLS, and the limits that keep hostile clients at bay.
#include "DemoServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Hands back the exit code, so that a caller can end main() with "return fail(...)". The message
// goes to stderr, which leaves stdout to the line that tells the address.
int fail(const QString &message)
{
    std::fprintf(stderr, "revezezazid-demo-server: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// Checks every option before server.open(), so a mistyped one ends the program before the database
// is opened or, with --reset, seeded anew. Listening comes last, once there is a database to
// answer from.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Must come before the data folder is looked up: Qt builds AppDataLocation from the
    // application's name.
    QCoreApplication::setApplicationName(QStringLiteral("revezezazid-demo-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("RevezEzazid demo business server"));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                  QStringLiteral("HOST"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on; 0 picks a free one."),
                                  QStringLiteral("PORT"), QStringLiteral("8765"));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Folder of the database (default: the "
                                                 "program's own data folder)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption secret(QStringLiteral("secret"),
                                    QStringLiteral("Application secret, 32 lowercase hex "
                                                   "characters (default: REVEZ_APP_SECRET)."),
                                    QStringLiteral("HEX"));
    const QCommandLineOption reset(QStringLiteral("reset"),
                                   QStringLiteral("Seed the database anew, dropping its state."));
    const QCommandLineOption cert(QStringLiteral("cert"),
                                  QStringLiteral("PEM certificate (chain) to serve TLS with "
                                                 "(default: REVEZ_DEMO_CERT); needs --key."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("PEM private key of the certificate (default: "
                                                "REVEZ_DEMO_KEY)."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption today(
        QStringLiteral("today"),
        QStringLiteral("Take this day for today (default: the system's date); a new or --reset "
                       "database is seeded around it."),
        QStringLiteral("YYYY-MM-DD"));
    // A second, untouched Settings supplies the defaults, so the help text and the values used
    // when an option is left out both follow the struct.
    const DemoServer::Settings defaults;
    // The default goes into the option itself as text, so parser.value() yields a number even when
    // the option is not given, and the loop below needs no special case.
    const auto msOption = [](const char *name, const char *what, int value) {
        return QCommandLineOption(
            QString::fromLatin1(name),
            QStringLiteral("%1 (default %2).").arg(QLatin1String(what)).arg(value),
            QStringLiteral("MS"), QString::number(value));
    };
    const QCommandLineOption headerTimeout =
        msOption("header-timeout-ms", "Time from a request's first byte to the end of its head",
                 defaults.limits.headerTimeoutMs);
    const QCommandLineOption requestTimeout =
        msOption("request-timeout-ms", "Time from a request's first byte to the end of its body",
                 defaults.limits.requestTimeoutMs);
    const QCommandLineOption idleTimeout =
        msOption("idle-timeout-ms",
                 "Silence after which a connection with nothing under way "
                 "is closed",
                 defaults.limits.idleTimeoutMs);
    const QCommandLineOption maxConnections(QStringLiteral("max-connections"),
                                            QStringLiteral("Connections open at once (default %1).")
                                                .arg(defaults.limits.maxConnections),
                                            QStringLiteral("N"),
                                            QString::number(defaults.limits.maxConnections));
    const QCommandLineOption signInDelay =
        msOption("sign-in-delay-ms", "Wait after a wrong password, doubled after each further one",
                 defaults.signIn.firstDelayMs);
    const QCommandLineOption slowReport =
        msOption("slow-report-ms", "Time the slow report page takes", defaults.slowReportMs);
    parser.addOptions({host, port, data, secret, reset, today, cert, key, headerTimeout,
                       requestTimeout, idleTimeout, maxConnections, signInDelay, slowReport});
    // Ends the program by itself after --help or on an unknown option.
    parser.process(app);

    DemoServer::Settings settings;
    const struct
    {
        // Refers to the option objects above, which live as long as main(); the same object gives
        // both the value and the name for the error message.
        const QCommandLineOption &option;
        int *value;
        int least;
    } numbers[] = {
        {headerTimeout, &settings.limits.headerTimeoutMs, 1},
        {requestTimeout, &settings.limits.requestTimeoutMs, 1},
        {idleTimeout, &settings.limits.idleTimeoutMs, 1},
        {maxConnections, &settings.limits.maxConnections, 1},
        {signInDelay, &settings.signIn.firstDelayMs, 0},
        {slowReport, &settings.slowReportMs, 0},
    };
    for (const auto &n : numbers) {
        bool ok = false;
        const int value = parser.value(n.option).toInt(&ok);
        // A timeout or connection limit of 0 is refused, while 0 is accepted for the two delays
        // and means no wait. A number too large for an int, such as 3000000000, fails the
        // conversion and ends here too.
        if (!ok || value < n.least)
            return fail(QStringLiteral("--%1 must be a whole number of at least %2.")
                            .arg(n.option.names().first())
                            .arg(n.least));
        *n.value = value;
    }
    // The throttle cuts each delay to the maximum, so a longer first delay has to raise it: with
    // --sign-in-delay-ms 60000 the maximum goes from 30000 to 60000. This has to follow the loop
    // that reads the option.
    settings.signIn.maxDelayMs = qMax(settings.signIn.maxDelayMs, settings.signIn.firstDelayMs);
    if (parser.isSet(today)) {
        static const QRegularExpression isoDay(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString text = parser.value(today);
        settings.today = QDate::fromString(text, Qt::ISODate);
        // The pattern settles the shape and isValid() the calendar, so 2026-02-30 is refused
        // although it is written correctly.
        if (!isoDay.match(text).hasMatch() || !settings.today.isValid())
            return fail(
                QStringLiteral("--today must be a date written YYYY-MM-DD, not \"%1\".").arg(text));
    }

    // An option that is given wins over the environment even when it is empty, so --secret "" is
    // an error and does not fall back to the variable.
    const QString secretText =
        parser.isSet(secret) ? parser.value(secret) : qEnvironmentVariable("REVEZ_APP_SECRET");
    if (secretText.isEmpty())
        return fail(QStringLiteral("no application secret: pass --secret HEX or set "
                                   "REVEZ_APP_SECRET (the build's APP_SECRET)."));
    // The client's build accepts nothing else, so any other secret could never match.
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    if (!hex32.match(secretText).hasMatch())
        return fail(QStringLiteral("the application secret must be 32 lowercase hexadecimal "
                                   "characters, like the build's APP_SECRET."));

    const QString hostText = parser.value(host);
    const QHostAddress address = hostText == QLatin1String("localhost")
        ? QHostAddress(QHostAddress::LocalHost)
        : QHostAddress(hostText);
    if (address.isNull())
        return fail(
            QStringLiteral("--host must be an IP address or localhost, not \"%1\".").arg(hostText));
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // Without the upper bound the cast to quint16 below would wrap: 65536 would become 0 and pick
    // a free port.
    if (!portOk || portNumber > 65535)
        return fail(QStringLiteral("--port must be a number from 0 to 65535."));

    const QString dataDir = parser.isSet(data)
        ? parser.value(data)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The one password written here is the documented default of the demo users.
    QString seedPassword = qEnvironmentVariable("REVEZ_DEMO_PASSWORD");
    if (seedPassword.isEmpty())
        seedPassword = QStringLiteral("demo1234");

    const QString certFile =
        parser.isSet(cert) ? parser.value(cert) : qEnvironmentVariable("REVEZ_DEMO_CERT");
    const QString keyFile =
        parser.isSet(key) ? parser.value(key) : qEnvironmentVariable("REVEZ_DEMO_KEY");
    // Both empty means plain HTTP and both given means TLS; only one of the two is an error. They
    // may come from different places, such as --cert with REVEZ_DEMO_KEY.
    if (certFile.isEmpty() != keyFile.isEmpty())
        return fail(QStringLiteral("TLS needs both a certificate (--cert) and its key (--key)."));

    DemoServer server(secretText.toUtf8(), settings);
    if (!certFile.isEmpty()) {
        QString error;
        // Loaded before the database is opened, so an unusable certificate or key stops the start
        // early.
        const QSslConfiguration tls = DemoServer::loadTls(certFile, keyFile, &error);
        if (tls.isNull())
            return fail(QStringLiteral("cannot serve TLS: %1").arg(error));
        server.setTls(tls);
    }
    if (!server.open(dataDir, seedPassword, parser.isSet(reset)))
        return fail(server.lastError());
    // The port really bound, which differs from portNumber when that is 0; a result of 0 means
    // that listening failed.
    const quint16 bound = server.listen(address, quint16(portNumber));
    if (bound == 0)
        return fail(server.lastError());

    // An IPv6 address needs brackets in a URL, or its colons would run into the port: ::1 is shown
    // as [::1]:8765.
    const QString shownHost = address.protocol() == QAbstractSocket::IPv6Protocol
        ? QLatin1Char('[') + hostText + QLatin1Char(']')
        : hostText;
    std::printf("listening on %s://%s:%u\n", certFile.isEmpty() ? "http" : "https",
                qPrintable(shownHost), unsigned(bound));
    // Stdout is usually buffered in full when it is a pipe or a file, so without the flush a
    // program that waits for this line to learn the port might not see it while the event loop
    // runs.
    std::fflush(stdout);
    return app.exec();
}
