#include "FrameTrace.h"
#include "KeyVault.h"
#include "Platform.h"
#include "ReplyCache.h"
#include "RevezEzazidv1.h"
#include "WebEngineSetup.h"
#include "revez_qml_plugins.h"
#ifdef REVEZ_SHOT_WALK
#include "ShotWalk.h"
#endif

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>

int main(int argc, char *argv[])
{
    WebEngineSetup::beforeApplication();
    RevezEzazidv1::applyDisplaySettings();
    QGuiApplication app(argc, argv);
    RevezEzazidv1::nameApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("RevezEzazid business client"));
    parser.addHelpOption();
    QCommandLineOption demoProfile(
        QStringLiteral("demo-profile"),
        QStringLiteral("Adds a profile NAME|SERVER|CUSTOMER when missing."),
        QStringLiteral("profile"));
    parser.addOption(demoProfile);
    parser.process(app);

    RevezEzazidv1::configureDensity(QGuiApplication::primaryScreen());
    // Added as soon as the store's key is there, before the prune and the first read.
    if (parser.isSet(demoProfile)) {
        const QString given = parser.value(demoProfile);
        whenKeyReady(Platform::keyVault(), &app, [given] { RevezEzazidv1::addDemoProfile(given); });
    }

    RevezEzazidv1 shell;
    QObject::connect(shell.navigator(), &Navigator::exitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    QQmlApplicationEngine engine;
    QQuickWindow *window = shell.showWindow(engine);
    if (!window)
        return 1;
    shell.startCounting(window);
    // Timings for the benchmarks, when asked for.
    std::unique_ptr<FrameTrace> trace;
    if (FrameTrace::enabled()) {
        trace = std::make_unique<FrameTrace>(shell.navigator());
        trace->attach(window);
    }
#ifdef REVEZ_SHOT_WALK
    // The screenshot walk of revezezazid_shots (tools/shotwalk), as scripts/screenshots.sh
    // asks for it.
    ShotWalk::startFromEnvironment(window, shell.navigator());
#endif
    const int code = app.exec();
    // The replies still being written land before the process ends.
    ReplyCache::release();
    return code;
}
