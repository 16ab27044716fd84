#include "FrameTrace.h"
#include "RevezEzazidv1.h"
#include "revez_qml_plugins.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>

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
        RevezEzazidv1::addDemoProfile(parser.value(demoProfile));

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
        trace->attach(window);
    }
    return app.exec();
}
