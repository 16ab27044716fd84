// The yardstick of the start-up benchmark: a bare Qt Quick window with one image, which
// leaves as soon as its first frame is on the screen.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    const QByteArray image = qgetenv("REVEZ_BARE_IMAGE");
    engine.loadData("import QtQuick\n"
                    "Window { width: 450; height: 800; visible: true\n"
                    "  Image { anchors.fill: parent; fillMode: Image.PreserveAspectFit;"
                    " source: '"
                    + QUrl::fromLocalFile(QString::fromLocal8Bit(image)).toEncoded() + "' } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [] {
                timespec now {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                printf("first-frame %lld\n", qint64(now.tv_sec) * 1000000000LL + now.tv_nsec);
                fflush(stdout);
                QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    return app.exec();
}
