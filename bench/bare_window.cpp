// The yardsticks of the start-up and memory benchmarks: bare Qt Quick windows (empty, with
// the splash's two pictures, or with a list of 10 000 rows) that report their first frame
// and their peak memory as the app does, and leave.
//
//   bare_window [--pictures | --list]
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString face = args.contains(QStringLiteral("--pictures"))
        ? QStringLiteral("PictureWindow")
        : args.contains(QStringLiteral("--list")) ? QStringLiteral("ListWindow")
                                                  : QStringLiteral("BareWindow");
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Revez/Yardstick/%1.qml").arg(face)));
    auto *window = engine.rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    // The same window size as the app's.
    static const QRegularExpression form(QStringLiteral("^(\\d+)x(\\d+)$"));
    const auto size = form.match(qEnvironmentVariable("REVEZ_WINDOW"));
    window->resize(size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt())
                                   : QSize(450, 800));
    window->show();

    std::atomic<std::int64_t> syncNs {0};
    std::atomic<bool> done {false};
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window, [&syncNs] { syncNs = nowNs(); },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            const std::int64_t swap = nowNs();
            if (done.exchange(true))
                return;
            std::printf("frame %lld %lld\n", (long long)syncNs.load(), (long long)swap);
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                &app,
                [] {
                    rusage usage {};
                    getrusage(RUSAGE_SELF, &usage);
                    std::printf("peak-rss-kib %ld\n", usage.ru_maxrss);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    return app.exec();
}
