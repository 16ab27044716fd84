// One run of the first report open, for the web view benchmark: a window with the app's
// set-up, a loopback page, and the embedded web view made and started twice in a row.
// Prints the milliseconds from making the view to its "done" (started a second after it
// shows, as the report screen does), the first time (the web engine loads) and the second
// (it is up), the process's resident memory before and after, in MiB, and the
// milliseconds from making the first view to its first frame.
#include "TavroWebViewBase.h"
#include "Units.h"
#include "WebEngineSetup.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHttpServer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

#include "revez_qml_plugins.h"

namespace {

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Milliseconds from making a web view to its "done"; -1 when it failed or took too long.
// `toFrame`: from making it to the first frame that shows it (the screen's first frame,
// which the engine's start must not hold up).
double openOnce(QQmlEngine &engine, QQuickWindow &window, const QString &url, double *toFrame)
{
    QElapsedTimer clock;
    clock.start();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Revez.Web\nTavroWebView { _action_bar_height: 90 }",
                      QUrl(QStringLiteral("qrc:/bench/ReportOpen.qml")));
    auto *web = qobject_cast<TavroWebViewBase *>(component.create());
    if (!web)
        return -1;
    web->setParent(window.contentItem());
    web->setParentItem(window.contentItem());
    web->setSize(window.size());
    {
        QEventLoop frame;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit,
                         Qt::QueuedConnection);
        window.update();
        frame.exec();
        *toFrame = clock.nsecsElapsed() / 1e6;
    }
    // The report screen starts its page a second after it shows.
    QTest::qWait(1000);
    QEventLoop loop;
    bool ok = false;
    QObject::connect(web, &TavroWebViewBase::done, &loop, [&] {
        ok = true;
        loop.quit();
    });
    QObject::connect(web, &TavroWebViewBase::fail, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    web->setUrl(url);
    web->start();
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    web->End();
    delete web;
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::beforeApplication();
    QGuiApplication app(argc, argv);

    QHttpServer server;
    server.route(QStringLiteral("/report"), [] {
        QByteArray rows;
        for (int i = 1; i <= 200; ++i)
            rows += "<tr><td>Item " + QByteArray::number(i) + "</td><td>" +
                QByteArray::number(i * 7) + ".00</td></tr>";
        return QHttpServerResponse("text/html; charset=utf-8",
                                   "<html><body><h1>Sales</h1><table>" + rows +
                                       "</table></body></html>");
    });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    if (port == 0)
        return 1;
    const QString url = QStringLiteral("http://127.0.0.1:%1/report").arg(port);

    Units::instance()->setDensity(480, 1);
    QQuickWindow window;
    window.resize(1080, 1920);
    window.show();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    const double before = residentMiB();
    double firstFrame = 0, secondFrame = 0;
    const double first = openOnce(engine, window, url, &firstFrame);
    const double second = openOnce(engine, window, url, &secondFrame);
    const double after = residentMiB();
    if (first < 0 || second < 0)
        return 2;
    printf("report-open %.3f %.3f %.1f %.1f %.3f\n", first, second, before, after, firstFrame);
    fflush(stdout);
    return 0;
}
