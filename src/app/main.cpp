#include "FrameTrace.h"
#include "ModelLocator.h"
#include "RevezEzazidv1.h"
#include "ShareData.h"
#include "cls_LocalStore.h"
#include "revez_qml_plugins.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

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
    RevezEzazidv1::applyDisplaySettings();
    QGuiApplication app(argc, argv);
    RevezEzazidv1::nameApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("RevezEzazid business client"));
    parser.addHelpOption();
    QCommandLineOption demoProfile(QStringLiteral("demo-profile"),
                                   QStringLiteral("Adds a profile NAME|SERVER|CUSTOMER when missing."),
                                   QStringLiteral("profile"));
    parser.addOption(demoProfile);
    parser.process(app);

    RevezEzazidv1::configureDensity(QGuiApplication::primaryScreen());
    if (parser.isSet(demoProfile))
        addDemoProfile(parser.value(demoProfile));

    RevezEzazidv1 shell;
    QObject::connect(shell.navigator(), &Navigator::exitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    QQmlApplicationEngine engine;
    QQuickWindow *window = shell.showWindow(engine);
    if (!window)
        return 1;
    // Timings for the benchmarks, when asked for.
    std::unique_ptr<FrameTrace> trace;
    if (FrameTrace::enabled()) {
        trace = std::make_unique<FrameTrace>(shell.navigator());
        trace->attach(window, window->findChild<QQuickItem *>(QStringLiteral("screenStack")));
    }
    return app.exec();
}
