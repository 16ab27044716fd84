#include "KeyVault.h"
#include "ModelLocator.h"
#include "Platform.h"
#include "RevezEzazidv1.h"
#include "ShareData.h"
#include "WebEngineSetup.h"
#include "ShotWalk.h"
#include "cls_LocalStore.h"
#include "revez_qml_plugins.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// --demo-profile "NAME|SERVER|CUSTOMER": the demo server's profile is there from the first
// start, without touching a profile the user already keeps.
void addDemoProfile(const QString &given)
{
    const QStringList parts = given.split(QLatin1Char('|'));
    if (parts.size() != 3 || parts.contains(QString()))
        return;
    cls_LocalStore store;
    const QJsonArray profiles = store.readCompanies();
    for (const QJsonValue &p : profiles) {
        const QJsonObject o = p.toObject();
        if (o.value(QLatin1String("server_address")).toString() == parts[1]
            && o.value(QLatin1String("cust_id")).toString() == parts[2])
            return;
    }
    store.writeCompanies(QJsonObject{ { QStringLiteral("company_name"), parts[0] },
                                      { QStringLiteral("server_address"), parts[1] },
                                      { QStringLiteral("cust_id"), parts[2] } });
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::beforeApplication();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("revezezazid"));
    QGuiApplication::setOrganizationName(QStringLiteral("RevezEzazid"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("RevezEzazid"));
    // The faces draw their own controls on the Basic style; set by name, so the controls'
    // library is only loaded once a face needs it.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("RevezEzazid business client"));
    parser.addHelpOption();
    QCommandLineOption demoProfile(QStringLiteral("demo-profile"),
                                   QStringLiteral("Adds a profile NAME|SERVER|CUSTOMER when missing."),
                                   QStringLiteral("profile"));
    parser.addOption(demoProfile);
    parser.process(app);

    RevezEzazidv1::configureDensity(QGuiApplication::primaryScreen());
    // Added as soon as the store's key is there, before the prune and the first read.
    if (parser.isSet(demoProfile)) {
        const QString given = parser.value(demoProfile);
        whenKeyReady(Platform::keyVault(), &app, [given] { addDemoProfile(given); });
    }

    RevezEzazidv1 shell;
    QObject::connect(shell.navigator(), &Navigator::exitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({ { QStringLiteral("shell"), QVariant::fromValue(&shell) } });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Revez/App/Views/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    // The splash screen shows no text, so the fonts are registered once its first frame is
    // out, well before the company selection screen needs them.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    auto fontsOnce = std::make_shared<QMetaObject::Connection>();
    const bool quitAfterFirstFrame = qEnvironmentVariableIsSet("REVEZ_QUIT_AFTER_FIRST_FRAME");
    *fontsOnce = QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [fontsOnce, quitAfterFirstFrame] {
                QObject::disconnect(*fontsOnce);
                // For the start-up benchmark: say when the first frame was on the screen, and
                // leave.
                if (quitAfterFirstFrame) {
                    timespec now {};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    printf("first-frame %lld\n", qint64(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    fflush(stdout);
                    QCoreApplication::quit();
                    return;
                }
                RevezEzazidv1::registerFonts();
            },
            Qt::QueuedConnection);
    // The screenshot walk, when scripts/screenshots.sh asks for it.
    ShotWalk::startFromEnvironment(window, shell.navigator());
    return app.exec();
}
