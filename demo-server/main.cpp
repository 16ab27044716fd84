// The demo business server's command line: where to listen, where the database lives,
// the application secret, and --reset to seed the database anew.
#include "DemoServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "revezezazid-demo-server: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
    parser.addOptions({host, port, data, secret, reset});
    parser.process(app);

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
    if (!portOk || portNumber > 65535)
        return fail(QStringLiteral("--port must be a number from 0 to 65535."));

    const QString dataDir = parser.isSet(data)
        ? parser.value(data)
        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The one password written here is the documented default of the demo users.
    QString seedPassword = qEnvironmentVariable("REVEZ_DEMO_PASSWORD");
    if (seedPassword.isEmpty())
        seedPassword = QStringLiteral("demo1234");

    DemoServer server(secretText.toUtf8());
    if (!server.open(dataDir, seedPassword, parser.isSet(reset)))
        return fail(server.lastError());
    const quint16 bound = server.listen(address, quint16(portNumber));
    if (bound == 0)
        return fail(server.lastError());

    const QString shownHost = address.protocol() == QAbstractSocket::IPv6Protocol
        ? QLatin1Char('[') + hostText + QLatin1Char(']')
        : hostText;
    std::printf("listening on http://%s:%u\n", qPrintable(shownHost), unsigned(bound));
    std::fflush(stdout);
    return app.exec();
}
