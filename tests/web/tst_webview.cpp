#include "RefusingPort.h"
#include "ScriptedServer.h"
#include "TavroWebViewBase.h"
#include "TestEnvironment.h"
#include "Units.h"
#include "WebTestMain.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

#include "revez_qml_plugins.h"

// The embedded web view over the real web engine, against a page of a loopback server:
// what loads reports "done", what cannot be reached reports "fail", a resize after the
// start makes a new view that loads the page again, and nothing happens before the start
// or after the end.
class TestWebView : public QObject
{
    Q_OBJECT

    static constexpr int kLoadMs = 30000;
    const QString kPage = QStringLiteral("/reports/sales.html");

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<TavroWebViewBase> m_web;

    QString pageUrl(const QString &query = QString()) const
    {
        return QStringLiteral("http://%1%2%3").arg(m_server->address(), kPage, query);
    }
    int pageLoads() const { return int(m_server->requestsFor(kPage).size()); }

    // A window of 800 x 1200 pixels, one layout unit two pixels, holding the component.
    void makeView()
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(800, 1200);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport Revez.Web\n"
                          "Item { anchors.fill: parent\n"
                          "  TavroWebView { objectName: \"web\"; _action_bar_height: 70 } }",
                          QUrl(QStringLiteral("qrc:/tests/WebHost.qml")));
        auto *host = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(host, qPrintable(component.errorString()));
        host->setParent(m_window->contentItem());
        host->setParentItem(m_window->contentItem());
        host->setSize(m_window->size());
        m_web = host->findChild<TavroWebViewBase *>(QStringLiteral("web"));
        QVERIFY(m_web);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void resizeTo(int w, int h)
    {
        m_window->resize(w, h);
        m_window->contentItem()->childItems().constFirst()->setSize(QSizeF(w, h));
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        Units::instance()->setDensity(480, 1);
        m_server = std::make_unique<ScriptedServer>();
        QVERIFY(m_server->start());
        m_server->servePage(kPage, "<html><body><h1>Sales</h1><p>Totals</p></body></html>");
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        makeView();
    }
    void cleanup()
    {
        // The host and its native views go before the engine they were made in.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_engine.reset();
        m_server.reset();
        m_env.reset();
    }

    void loadsWhenStartedAndSaysDone()
    {
        QSignalSpy done(m_web, &TavroWebViewBase::done);
        QSignalSpy fail(m_web, &TavroWebViewBase::fail);
        QQuickItem *view = m_web->view();
        QVERIFY2(view, "the native view is made with the component");
        QVERIFY(!view->isVisible());

        m_web->setUrl(pageUrl(QStringLiteral("?comp_id=C01&user_no=15")));
        // A resize before the start shows nothing and loads nothing.
        resizeTo(700, 1100);
        QTest::qWait(300);
        QCOMPARE(pageLoads(), 0);
        QVERIFY(!view->isVisible());
        QCOMPARE(m_web->view(), view);

        m_web->start();
        QVERIFY(view->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kLoadMs);
        QCOMPARE(fail.count(), 0);
        QCOMPARE(pageLoads(), 1);
        QCOMPARE(m_server->requestsFor(kPage).constFirst().target,
                 kPage + QStringLiteral("?comp_id=C01&user_no=15"));

        // At 480 dpi a page's pixel is three screen pixels, as on a phone.
        QCOMPARE(TavroWebViewBase::pageZoom(), 3.0);
        QQuickItem *page = nullptr;
        for (QQuickItem *inner : view->childItems()) {
            if (inner->metaObject()->indexOfProperty("zoomFactor") >= 0)
                page = inner;
        }
        QVERIFY2(page, "the engine's page item is there");
        QCOMPARE(page->property("zoomFactor").toReal(), 3.0);

        // Hidden, then started again: it shows and loads the page anew.
        m_web->hide();
        QVERIFY(!view->isVisible());
        QVERIFY(!m_web->shown());
        m_web->start();
        QVERIFY(view->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, kLoadMs);
        QCOMPARE(pageLoads(), 2);
        QCOMPARE(m_web->view(), view);
    }

    // 800 x 1200 pixels are 400 x 600 units at 480 dpi (two pixels a unit): the page area
    // below a bar of 70 units, with the native view placed on it.
    void placesTheViewOnThePageArea()
    {
        resizeTo(800, 1200);
        m_web->setUrl(pageUrl());
        m_web->start();
        QCOMPARE(m_web->pageArea(), QRectF(5, 145, 790, 1190));
        QQuickItem *view = m_web->view();
        QCOMPARE(view->mapRectToScene(QRectF(0, 0, view->width(), view->height())),
                 QRectF(5, 145, 790, 1190));
    }

    void unreachablePageSaysFail()
    {
        const RefusingPort refusing; // nobody listens there
        const quint16 port = refusing.port();
        QVERIFY(port);
        QSignalSpy done(m_web, &TavroWebViewBase::done);
        QSignalSpy fail(m_web, &TavroWebViewBase::fail);
        m_web->setUrl(QStringLiteral("http://127.0.0.1:%1/reports/sales.html").arg(port));
        m_web->start();
        QTRY_COMPARE_WITH_TIMEOUT(fail.count(), 1, kLoadMs);
        QCOMPARE(done.count(), 0);
    }

    // The report viewer's retry: after a failed load, the same address started again.
    void startAgainAfterAFailureLoadsTheSameAddress()
    {
        const QString path = QStringLiteral("/reports/flaky.html");
        m_server->queueFault(ScriptedServer::Fault::Close);
        QSignalSpy done(m_web, &TavroWebViewBase::done);
        QSignalSpy fail(m_web, &TavroWebViewBase::fail);
        m_web->setUrl(QStringLiteral("http://%1%2?a=1").arg(m_server->address(), path));
        m_web->start();
        QTRY_COMPARE_WITH_TIMEOUT(fail.count(), 1, kLoadMs);
        m_web->hide();
        QVERIFY(!m_web->view()->isVisible());

        m_server->queueText("<html><body>Back again</body></html>", 0, 200,
                            "text/html; charset=utf-8");
        m_web->start();
        QVERIFY(m_web->view()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kLoadMs);
        const auto tries = m_server->requestsFor(path);
        QVERIFY(tries.size() >= 2);
        QCOMPARE(tries.at(0).target, tries.at(1).target);
    }

    void resizeAfterStartLoadsAgain()
    {
        QSignalSpy done(m_web, &TavroWebViewBase::done);
        m_web->setUrl(pageUrl());
        m_web->start();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kLoadMs);
        QPointer<QQuickItem> first = m_web->view();

        // A turn to landscape: both sides change, one new view loads the page once.
        resizeTo(1200, 800);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, kLoadMs);
        QTest::qWait(300);
        QCOMPARE(done.count(), 2);
        QCOMPARE(pageLoads(), 2);
        QTRY_VERIFY(first.isNull()); // the view of the old size went
        QVERIFY(m_web->view());
        QVERIFY(m_web->view()->isVisible());
        QCOMPARE(m_web->pageArea(), QRectF(5, 145, 1190, 790));
    }

    // The address carries the application secret: the engine keeps nothing of the page
    // on the disk (its profile is off the record).
    void keepsNothingOnDisk()
    {
        const QString secret = QStringLiteral("5e0c7d1f9a2b4c6e8f0a1b2c3d4e5f60");
        QSignalSpy done(m_web, &TavroWebViewBase::done);
        m_web->setUrl(pageUrl(QStringLiteral("?app_secret=") + secret));
        m_web->start();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kLoadMs);
        m_web->End();
        cleanup();
        // A file of our own, so the search is seen to reach the home.
        QFile canary(qEnvironmentVariable("HOME") + QStringLiteral("/canary"));
        QVERIFY(canary.open(QIODevice::WriteOnly));
        canary.write("nothing secret");
        canary.close();
        QDirIterator files(qEnvironmentVariable("HOME"), QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        int scanned = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++scanned;
            QVERIFY2(!file.readAll().contains(secret.toLatin1()), qPrintable(file.fileName()));
        }
        QVERIFY(scanned >= 1);
        init();
    }

    void nothingAfterEnd()
    {
        QSignalSpy done(m_web, &TavroWebViewBase::done);
        QSignalSpy fail(m_web, &TavroWebViewBase::fail);
        m_web->setUrl(pageUrl());
        // Ended while the page is on its way: it never reports.
        m_web->start();
        m_web->End();
        QVERIFY(m_web->ended());
        QVERIFY(!m_web->view());
        QVERIFY(!m_web->shown());

        m_web->start();
        m_web->hide();
        resizeTo(600, 900);
        m_web->End();
        QTest::qWait(1500);
        QVERIFY(!m_web->view());
        QCOMPARE(done.count(), 0);
        QCOMPARE(fail.count(), 0);
        QVERIFY(pageLoads() <= 1);
        const QList<QQuickItem *> children = m_web->childItems();
        QVERIFY2(children.isEmpty(), "no native view is left behind");
    }
};

REVEZ_WEB_TEST_MAIN(TestWebView)

#include "tst_webview.moc"
