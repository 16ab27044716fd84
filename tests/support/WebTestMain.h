#pragma once

#include "WebEngineSetup.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A test that shows a real web view runs in a home of its own, so that whatever the web
// engine writes can be looked at and goes with the test; the engine's set-up comes before
// the application object.
//
//     REVEZ_WEB_TEST_MAIN(TestReportViewer)
namespace WebTestMain {
inline void useHome(const QString &home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
}
} // namespace WebTestMain

#define REVEZ_WEB_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QTemporaryDir home;                                                                        \
        WebTestMain::useHome(home.path());                                                         \
        WebEngineSetup::beforeApplication();                                                       \
        QGuiApplication app(argc, argv);                                                           \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
