#include "WebEngineSetup.h"

#include <QCoreApplication>
#include <QQuickWindow>

#ifdef Q_OS_ANDROID
#include <QtWebView/QtWebView>
#else
#include <unistd.h>
#endif

namespace WebEngineSetup {

void beforeApplication()
{
#ifdef Q_OS_ANDROID
    QtWebView::initialize();
#else
    // What the desktop engine's own set-up would do, minus loading the engine: one
    // OpenGL context shared with the engine, and the scene graph on OpenGL. The engine
    // itself loads with the first web view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
    // The engine will not start as root with its sandbox on.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A page's script heap is capped: a page that would take the device's memory ends its
    // renderer instead, which the web view reports as a failure.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--js-flags")) {
        flags += QByteArray(flags.isEmpty() ? "" : " ") +
            "--js-flags=--max-old-space-size=" + QByteArray::number(kPageScriptHeapMiB);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
#endif
}

} // namespace WebEngineSetup
