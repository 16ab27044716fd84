#include "FirstScreenWarmUp.h"
#include "Init_View.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "RevezEzazidv1.h"
#include "ShareData.h"
#include "TestEnvironment.h"
#include "Units.h"
#include "revez_qml_plugins.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The application's own faces in a real window (offscreen): the splash's proportions, and
// the rehearsal of the change from the splash, which must leave no trace.
class TestAppFaces : public QObject
{
    Q_OBJECT

private:
    // A window made by the engine, as the app's is.
    QQuickWindow *makeWindow(int width, int height)
    {
        QQmlComponent c(engine.get());
        c.setData(QByteArrayLiteral("import QtQuick\nWindow { visible: true }"), QUrl());
        auto *window = qobject_cast<QQuickWindow *>(c.create());
        if (window)
            window->resize(width, height);
        return window;
    }

    // A face made by the screen stack from its registered logic, the logic in the state
    // given; the logic goes with the face.
    QQuickItem *showFace(QQuickItem *stack, const QString &screen, int operation,
                         const QString &state)
    {
        auto *logic = nav->makeDetached(screen);
        QQmlComponent face(engine.get(), nav->faceOf(screen));
        if (!logic || !face.isReady()) {
            delete logic;
            return nullptr;
        }
        if (!state.isEmpty()) {
            logic->setAlert_detail(QStringLiteral("No company yet."));
            logic->setState(state);
        }
        logic->retire();
        const QVariantMap properties {{QStringLiteral("logic"), QVariant::fromValue(logic)}};
        QVariant shown;
        QMetaObject::invokeMethod(stack, "show", Q_RETURN_ARG(QVariant, shown),
                                  Q_ARG(QVariant, QVariant::fromValue(&face)),
                                  Q_ARG(QVariant, properties), Q_ARG(QVariant, operation));
        auto *item = shown.value<QQuickItem *>();
        if (item)
            connect(item, &QObject::destroyed, logic, &QObject::deleteLater);
        else
            delete logic;
        return item;
    }

private slots:
    void init()
    {
        env.reset(new TestEnvironment);
        Units::instance()->setDensity(240, 1);
        engine.reset(new QQmlEngine);
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        nav.reset(new Navigator);
        RevezEzazidv1::registerScreens(*nav);
    }
    void cleanup()
    {
        nav.reset();
        engine.reset();
        env.reset();
    }

    void splashLogoProportions_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<qreal>("logo1Height");
        QTest::addColumn<qreal>("logo2Width");
        QTest::newRow("portrait") << 450 << 800 << 0.6 << 0.5;
        QTest::newRow("square counts as portrait") << 600 << 600 << 0.6 << 0.5;
        QTest::newRow("landscape") << 800 << 450 << 0.7 << 0.3;
    }
    void splashLogoProportions()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(qreal, logo1Height);
        QFETCH(qreal, logo2Width);
        std::unique_ptr<QQuickWindow> window(makeWindow(w, h));
        QVERIFY(window);
        std::unique_ptr<Screen> logic(nav->makeDetached(QStringLiteral("Init_View")));
        QQmlComponent face(engine.get(), nav->faceOf(QStringLiteral("Init_View")));
        std::unique_ptr<QQuickItem> item(
            qobject_cast<QQuickItem *>(face.createWithInitialProperties(
                {{QStringLiteral("logic"), QVariant::fromValue(logic.get())}})));
        QVERIFY2(item, qPrintable(face.errorString()));
        item->setParentItem(window->contentItem());
        item->setSize(QSizeF(w, h));

        auto *logo1 = item->findChild<QQuickItem *>(QStringLiteral("GrpLogo1"));
        auto *logo2 = item->findChild<QQuickItem *>(QStringLiteral("GrpLogo2"));
        QVERIFY(logo1 && logo2);
        const QQuickItem *box = logo1->parentItem();
        QVERIFY(box->height() > 0);
        QCOMPARE(logo1->height(), box->height() * logo1Height);
        QCOMPARE(logo2->width(), box->width() * logo2Width);
        // The tagline lies below the mark and inside the box.
        QVERIFY(logo2->y() >= logo1->y() + logo1->height());
        QVERIFY(logo2->y() + logo2->height() <= box->height() + 0.5);
        QCOMPARE(logo1->property("status").toInt(), 1); // Image.Ready: drawn at once
        QCOMPARE(logo2->property("status").toInt(), 1);
    }

    void rehearsalLeavesNoTrace()
    {
        std::unique_ptr<QQuickWindow> window(makeWindow(450, 800));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ShareData *share = ModelLocator::instance()->shareData();
        share->setCompany_name(QStringLiteral("Kept"));
        const QList<QQuickItem *> before = window->contentItem()->childItems();

        QPointer<FirstScreenWarmUp> rehearsal = FirstScreenWarmUp::start(
            window.get(), nav.get(), QStringLiteral("Init_View"),
            QStringLiteral("CompanySelect_View"),
            QUrl(QStringLiteral("qrc:/qt/qml/Revez/App/Views/WarmUpSamples.qml")));
        QVERIFY(rehearsal);
        QSignalSpy finished(rehearsal.data(), &FirstScreenWarmUp::finished);
        // Both faces are drawn, beneath everything and out of reach of taps.
        QCOMPARE(window->contentItem()->childItems().size(), before.size() + 1);
        QQuickItem *stage = window->contentItem()->childItems().constLast();
        QVERIFY(stage->z() < 0);
        QVERIFY(stage->filtersChildMouseEvents());
        QVERIFY(finished.wait(20000));

        // Gone, with its faces; the stack and the shared state record were never touched,
        // so the company screen did none of its start-up work.
        QTRY_VERIFY(rehearsal.isNull());
        QCOMPARE(window->contentItem()->childItems(), before);
        QCOMPARE(nav->depth(), 0);
        QCOMPARE(share->company_name(), QStringLiteral("Kept"));
    }

    // The company screen comes uncovered with a profile and under an alert without one: the
    // rehearsal draws its face both ways, the samples on its page, and the picture that
    // stands for a covered page only at a small size (never a window's worth of memory).
    void rehearsalDrawsTheFaceUncoveredThenCoveredWithASmallPicture()
    {
        std::unique_ptr<QQuickWindow> window(makeWindow(450, 800));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QPointer<FirstScreenWarmUp> rehearsal = FirstScreenWarmUp::start(
            window.get(), nav.get(), QStringLiteral("Init_View"),
            QStringLiteral("CompanySelect_View"),
            QUrl(QStringLiteral("qrc:/qt/qml/Revez/App/Views/WarmUpSamples.qml")));
        QVERIFY(rehearsal);
        QPointer<QQuickItem> stage = window->contentItem()->childItems().constLast();
        QSignalSpy finished(rehearsal.data(), &FirstScreenWarmUp::finished);

        bool uncovered = false, covered = false, samplesOnPage = true;
        QSize largestPicture;
        // Looked at before every frame it draws.
        const auto looking = connect(window.get(), &QQuickWindow::afterAnimating, this, [&] {
            if (!stage || !stage->isVisible())
                return;
            const auto pages = stage->findChildren<QQuickItem *>(QStringLiteral("coveredPage"));
            for (QQuickItem *page : pages) {
                if (page->parentItem()->objectName() != QLatin1String("pageCover"))
                    continue; // the main area's own cover
                (page->isVisible() ? uncovered : covered) = true;
                // The samples are the page's last child.
                const QList<QQuickItem *> held = page->childItems();
                samplesOnPage =
                    samplesOnPage && !held.isEmpty() && held.constLast()->inherits("QQuickColumn");
            }
            const auto pictures = stage->findChildren<QQuickItem *>(QStringLiteral("pageSnapshot"));
            for (QQuickItem *picture : pictures) {
                if (!picture->isVisible())
                    continue;
                const QSize size = picture->property("textureSize").toSize();
                QVERIFY2(!size.isEmpty(), "a covered page's picture at the window's size");
                largestPicture = largestPicture.expandedTo(size);
            }
        });
        const bool ended = finished.wait(20000);
        disconnect(looking);
        QVERIFY(ended);
        QVERIFY(uncovered);
        QVERIFY(covered);
        QVERIFY(samplesOnPage);
        QVERIFY(largestPicture.isValid());
        QVERIFY(largestPicture.width() * largestPicture.height() * 10 < 450 * 800);
    }

    // A face that comes under its alert shows neither the alert nor a covered page while it
    // fades in, and lets nothing reach its page; once the fade has ended (or was cut short)
    // the alert shows with the focus on its button.
    void alertWaitsForTheArrival_data()
    {
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("fade ends") << false;
        QTest::newRow("fade cut short") << true;
    }
    void alertWaitsForTheArrival()
    {
        QFETCH(bool, cutShort);
        std::unique_ptr<QQuickWindow> window(makeWindow(450, 800));
        QVERIFY(window);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QQmlComponent stackComponent(
            engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Revez/App/Views/ScreenStack.qml")));
        std::unique_ptr<QQuickItem> stack(qobject_cast<QQuickItem *>(stackComponent.create()));
        QVERIFY2(stack, qPrintable(stackComponent.errorString()));
        stack->setParentItem(window->contentItem());
        stack->setSize(window->size());
        stack->setProperty("duration", 400);

        QVERIFY(showFace(stack.get(), QStringLiteral("Init_View"), 0, QString()));
        QQuickItem *face =
            showFace(stack.get(), QStringLiteral("CompanySelect_View"), 3, QStringLiteral("alert"));
        QVERIFY(face);
        QVERIFY(stack->property("busy").toBool());
        auto *alert = face->findChild<QQuickItem *>(QStringLiteral("popupAlert"));
        auto *cover = face->findChild<QQuickItem *>(QStringLiteral("pageCover"));
        auto *list = face->findChild<QQuickItem *>(QStringLiteral("LstCompanyList"));
        QVERIFY(alert && cover && list);
        // Through a few frames of the fade.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(stack->property("busy").toBool());
            QVERIFY(!alert->isVisible());
            QVERIFY(!cover->property("covered").toBool());
            QVERIFY(!list->isEnabled());
            list->forceActiveFocus();
            QVERIFY(!list->hasActiveFocus());
            QTest::qWait(40);
        }
        if (cutShort)
            QMetaObject::invokeMethod(stack.get(), "finish");
        QTRY_VERIFY(!stack->property("busy").toBool());
        QVERIFY(alert->isVisible());
        QVERIFY(cover->property("covered").toBool());
        auto *close = alert->findChild<QQuickItem *>(QStringLiteral("BtnClose"));
        QVERIFY(close);
        QTRY_VERIFY(close->hasActiveFocus());
        QCOMPARE(face->opacity(), 1.0);
    }

    void theRealChangeEndsTheRehearsal()
    {
        std::unique_ptr<QQuickWindow> window(makeWindow(450, 800));
        QVERIFY(window);
        const QList<QQuickItem *> before = window->contentItem()->childItems();
        QPointer<FirstScreenWarmUp> rehearsal =
            FirstScreenWarmUp::start(window.get(), nav.get(), QStringLiteral("Init_View"),
                                     QStringLiteral("CompanySelect_View"));
        QVERIFY(rehearsal);
        QSignalSpy finished(rehearsal.data(), &FirstScreenWarmUp::finished);
        nav->push(QStringLiteral("CompanySelect_View"));
        QCOMPARE(finished.count(), 1);
        QTRY_VERIFY(rehearsal.isNull());
        QCOMPARE(window->contentItem()->childItems(), before);
    }

    void rehearsalOfAnUnknownFaceIsRefused()
    {
        std::unique_ptr<QQuickWindow> window(makeWindow(450, 800));
        Navigator bare; // no faces registered
        QCOMPARE(FirstScreenWarmUp::start(window.get(), &bare, QStringLiteral("Init_View"),
                                          QStringLiteral("CompanySelect_View")),
                 nullptr);
        QVERIFY(window->contentItem()->childItems().isEmpty());
    }

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<Navigator> nav;
};

QTEST_MAIN(TestAppFaces)
#include "tst_app_faces.moc"
