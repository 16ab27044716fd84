#include "AccessibilityProbe.h"
#include "DemoServerProcess.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "RefusingPort.h"
#include "ReportScreens.h"
#include "RptDetail_View.h"
#include "RptQuery_View.h"
#include "ShareData.h"
#include "TavroWebViewBase.h"
#include "TestEnvironment.h"
#include "Units.h"
#include "WebTestMain.h"

#include <QGuiApplication>
#include <QHttpServer>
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

namespace {

// Shows the navigator's top face in a window, as the app's stack does: a face that leaves
// stays a moment longer (its slide out), so what it shows while it goes can be seen.
class FaceWindow : public QObject
{
public:
    explicit FaceWindow(Navigator &nav)
        : m_nav(nav)
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window.resize(800, 1200);
        m_window.show();
        connect(&m_nav, &Navigator::topChanged, this, &FaceWindow::showTop);
    }
    ~FaceWindow() override
    {
        delete m_face;
        for (QQuickItem *old : std::as_const(m_leaving))
            delete old;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQuickWindow &window() { return m_window; }
    QQuickItem *face() const { return m_face; }
    template<typename T>
    T *find(const QString &name) const
    {
        return m_face ? m_face->findChild<T *>(name) : nullptr;
    }
    QList<QPointer<QQuickItem>> leaving() const { return m_leaving; }

private:
    void showTop()
    {
        if (m_face) {
            QPointer<QQuickItem> old = m_face.data();
            m_leaving.append(old);
            QTimer::singleShot(400, this, [this, old] {
                m_leaving.removeAll(old);
                delete old.data();
            });
        }
        m_face = nullptr;
        const QUrl url = m_nav.topFace();
        if (url.isEmpty())
            return;
        QQmlComponent component(&m_engine, url);
        QObject *made = component.createWithInitialProperties(
            {{QStringLiteral("logic"), QVariant::fromValue<QObject *>(m_nav.top())}});
        auto *item = qobject_cast<QQuickItem *>(made);
        QVERIFY2(item, qPrintable(component.errorString()));
        item->setParentItem(m_window.contentItem());
        item->setSize(m_window.size());
        m_face = item;
    }

    Navigator &m_nav;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    QPointer<QQuickItem> m_face;
    QList<QPointer<QQuickItem>> m_leaving;
};

} // namespace

// The report viewer's face over a real web view, against the demo business server: a page
// that loads shows after its "done"; a refused connection says "Fail to load" and the
// retry loads the same address; back ends the web view before the screen goes; a delay
// that ends after leaving changes nothing.
class TestReportViewer : public QObject
{
    Q_OBJECT

    static constexpr int kLoadMs = 30000;

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<Navigator> nav;
    std::unique_ptr<FaceWindow> host;
    DemoServerProcess demo {QStringLiteral(REVEZ_DEMO_SERVER)};

    QString report(const QString &name) const
    {
        return QStringLiteral("http://%1/revezezazid/report/%2").arg(demo.address(), name);
    }
    RptDetail_View *openViewer(const QJsonObject &record)
    {
        nav->push(QStringLiteral("RptDetail_View"), QVariant(record));
        return qobject_cast<RptDetail_View *>(nav->top());
    }
    TavroWebViewBase *web() const
    {
        return host->find<TavroWebViewBase>(QStringLiteral("popupTavroWebView"));
    }
    // The middle of an item of the face, in window coordinates.
    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

private slots:
    void initTestCase() { QVERIFY2(demo.start(), qPrintable(demo.errorText())); }

    void init()
    {
        env = std::make_unique<TestEnvironment>();
        // 800 x 1200 pixels are a phone of 400 x 600 units.
        Units::instance()->setDensity(480, 1);
        ShareData *share = ModelLocator::instance()->shareData();
        share->setServer(demo.address());
        share->setSize_mode(QStringLiteral("big"));
        // The seeded manager of the first company.
        share->setComp_id(QStringLiteral("1"));
        share->setUser_no(1);
        nav = std::make_unique<Navigator>();
        nav->setFallback(QUrl(), [](Navigator *n, const QVariant &d) -> Screen * {
            return new StubScreen(n, d);
        });
        ReportScreens::registerAll(*nav);
        host = std::make_unique<FaceWindow>(*nav);
        QVERIFY(QTest::qWaitForWindowExposed(&host->window()));
        nav->push(QStringLiteral("MainMenu_view"));
    }
    void cleanup()
    {
        host.reset();
        nav.reset();
        env.reset();
    }

    void aPageThatLoadsShowsAfterItsDone()
    {
        RptDetail_View *v =
            openViewer({{"tmm_url", report("dashboard")}, {"tmm_name", "Sales Dashboard"}});
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("loading"));
        QVERIFY(host->find<QQuickItem>(QStringLiteral("popupLoading")));
        QVERIFY(env->keepAwake.isAwake());
        // Portrait in size mode "big": a bar of 90 units, which the page area lies below.
        QCOMPARE(v->action_bar_height(), 90);
        TavroWebViewBase *w = web();
        QVERIFY(w);
        QSignalSpy done(w, &TavroWebViewBase::done);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kLoadMs);
        QCOMPARE(v->state(), QStringLiteral("loading"));
        QTRY_COMPARE_WITH_TIMEOUT(v->state(), QStringLiteral("normal"), 3000);
        QVERIFY(w->shown());
        QCOMPARE(w->view()->property("title").toString(), QStringLiteral("Sales Dashboard"));
        QCOMPARE(w->pageArea(), QRectF(5, 185, 790, 1010));

        // The bar's back button: a finger's size, found by its name.
        auto *back = host->find<QQuickItem>(QStringLiteral("BtnBack"));
        QVERIFY(back);
        AccessibilityProbe probe;
        QCOMPARE(probe.name(back), QStringLiteral("Back"));
        QCOMPARE(probe.role(back), QStringLiteral("Button"));
        QVERIFY(back->width() >= Units::instance()->px(72));
        QVERIFY(back->height() >= Units::instance()->px(72));

        // A turn to landscape: a bar of 70, the page loaded again at the new size.
        host->window().resize(1200, 800);
        host->face()->setSize(QSizeF(1200, 800));
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 2, kLoadMs);
        QCOMPARE(v->action_bar_height(), 70);
        QCOMPARE(w->pageArea(), QRectF(5, 145, 1190, 650));
    }

    void aRefusedConnectionFailsAndTheRetryLoadsTheSameAddress()
    {
        // Nobody listens there yet; the server below comes up on the same port.
        const RefusingPort refusing;
        const quint16 port = refusing.port();
        QVERIFY(port);
        const QString address =
            QStringLiteral("http://127.0.0.1:%1/revezezazid/report/sales").arg(port);
        RptDetail_View *v =
            openViewer(RptQuery_View::handOver({{"tmm_url", address}}, "2024-03-01", "2024-03-31"));
        QVERIFY(v);
        QTRY_COMPARE_WITH_TIMEOUT(v->state(), QStringLiteral("alert"), kLoadMs);
        QCOMPARE(v->alert_detail(), QStringLiteral("Fail to load"));
        QVERIFY(!web()->shown());
        QVERIFY(!web()->view()->isVisible());
        const QString first = v->reportUrl();

        // The server is up by the time the user tries again.
        QHttpServer server;
        QList<QUrl> asked;
        server.route(QStringLiteral("/revezezazid/report/sales"),
                     [&asked](const QHttpServerRequest &request) {
                         asked.append(request.url());
                         return QHttpServerResponse(
                             "text/html; charset=utf-8",
                             "<html><head><title>Back again</title></head><body>ok</body></html>");
                     });
        QCOMPARE(server.listen(QHostAddress::LocalHost, port), port);
        auto *alert = host->find<QQuickItem>(QStringLiteral("popupAlert"));
        QVERIFY(alert);
        auto *tryAgain = alert->findChild<QQuickItem *>(QStringLiteral("BtnClose"));
        QVERIFY(tryAgain);
        QCOMPARE(tryAgain->property("text").toString(), QStringLiteral("Try Again"));
        QTest::mouseClick(&host->window(), Qt::LeftButton, {}, centreOf(tryAgain));
        QCOMPARE(v->state(), QStringLiteral("loading"));
        QVERIFY(web()->shown());
        QTRY_COMPARE_WITH_TIMEOUT(v->state(), QStringLiteral("normal"), kLoadMs);
        QCOMPARE(v->reportUrl(), first);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority),
                 QUrl(first).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority));
    }

    // A slow report: back while the loading overlay shows ends the web view at once, so
    // nothing of the page shows while the face slides away, and the screen goes.
    void backWhileLoadingEndsTheWebViewAndPops()
    {
        RptDetail_View *v = openViewer({{"tmm_url", report("stock-valuation")}});
        QVERIFY(v);
        TavroWebViewBase *w = web();
        QTRY_VERIFY_WITH_TIMEOUT(w->started(), 3000);
        QCOMPARE(v->state(), QStringLiteral("loading"));
        QPointer<QQuickItem> native = w->view();
        QVERIFY(native && native->isVisible());
        QPointer<TavroWebViewBase> leavingWeb(w);

        QTest::mouseClick(&host->window(), Qt::LeftButton, {},
                          centreOf(host->find<QQuickItem>(QStringLiteral("BtnBack"))));
        QCOMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(host->leaving().size(), 1);
        QVERIFY(leavingWeb && leavingWeb->ended());
        QVERIFY(!leavingWeb->view());
        QVERIFY(!native || !native->isVisible());
        QVERIFY(!env->keepAwake.isAwake());
    }

    // Back after the page's "done", before its delay: when the delay would have ended,
    // nothing has changed.
    void aLateDelayAfterLeavingChangesNothing()
    {
        RptDetail_View *v = openViewer({{"tmm_url", report("pending")}});
        QSignalSpy done(web(), &TavroWebViewBase::done);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kLoadMs);
        QPointer<RptDetail_View> left(v);
        nav->backKey();
        QCOMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        QTest::qWait(RptDetail_View::kShowDelayMs + 500);
        QCOMPARE(nav->topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(nav->depth(), 1);
        QVERIFY(!host->face());
        QVERIFY(host->leaving().isEmpty());
        QVERIFY(!left || left->state() == QLatin1String("loading"));
    }
};

REVEZ_WEB_TEST_MAIN(TestReportViewer)

#include "tst_reportviewer.moc"
