#include "RevezEzazidv1.h"

#include "ApprovalScreens.h"
#include "CatalogueScreens.h"
#include "CompanyScreens.h"
#include "EnquiryScreens.h"
#include "FirstScreenWarmUp.h"
#include "Init_View.h"
#include "KeyVault.h"
#include "MainMenu_view.h"
#include "MenuScreens.h"
#include "MessageScreens.h"
#include "ModelLocator.h"
#include "Notifier.h"
#include "Platform.h"
#include "ReportScreens.h"
#include "ShareData.h"
#include "Units.h"
#include "WaitingCounts.h"
#include "cls_LocalStore.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>

RevezEzazidv1::RevezEzazidv1(QObject *parent)
    : QObject(parent)
    , m_lock(Platform::storeDir(), Platform::keyVault(), Platform::clock())
{
    registerScreens(m_navigator);
    AppLock::install(&m_lock);
    m_lock.setDeviceAuth(&m_deviceAuth);
    // Before any other reader of the store, so the remembered sign-ins are closed first.
    whenKeyReady(Platform::keyVault(), this, [this] { m_lock.load(); });
    // Hidden or suspended is the background; a window that only lost the focus is not.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
                    m_lock.wentToBackground();
                else if (state == Qt::ApplicationActive)
                    m_lock.cameBack();
            });
}

RevezEzazidv1::~RevezEzazidv1()
{
    if (AppLock::installed() == &m_lock)
        AppLock::install(nullptr);
    if (m_counts && WaitingCounts::current() == m_counts.get())
        WaitingCounts::setCurrent(nullptr);
}

void RevezEzazidv1::startCounting(QQuickWindow *window)
{
    if (m_counts)
        return;
    m_counts = std::make_unique<WaitingCounts>(&Platform::notifier());
    ApprovalScreens::registerCounts(*m_counts);
    MessageScreens::registerCounts(*m_counts);
    WaitingCounts::setCurrent(m_counts.get());
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app) {
        m_counts->setApplicationState(QGuiApplication::applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, m_counts.get(),
                &WaitingCounts::setApplicationState);
    }
    QPointer<QQuickWindow> shown(window);
    connect(m_counts.get(), &WaitingCounts::openRequested, this,
            [this, shown](const QString &type) {
                if (shown) {
                    shown->show();
                    shown->raise();
                    shown->requestActivate();
                }
                MainMenu_view::openList(m_navigator, type);
            });
}

void RevezEzazidv1::applyDisplaySettings()
{
    // The faces draw their own controls on the Basic style; set by name, so the controls'
    // library is only loaded once a face needs it.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    // The texture atlas holds the small pictures only (the faces' icons are mipmapped and
    // stand alone): 1024 square is plenty, where Qt's default follows the window, 2048
    // square (16 MiB) at 1080x1920.
    if (qEnvironmentVariableIsEmpty("QSG_ATLAS_WIDTH") &&
        qEnvironmentVariableIsEmpty("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "1024");
        qputenv("QSG_ATLAS_HEIGHT", "1024");
    }
}

void RevezEzazidv1::nameApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("revezezazid"));
    QGuiApplication::setOrganizationName(QStringLiteral("RevezEzazid"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("RevezEzazid"));
    // The desktop entry's name: shells match the window to its entry and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.revezezazid.RevezEzazid"));
}

void RevezEzazidv1::addDemoProfile(const QString &given)
{
    const QStringList parts = given.split(QLatin1Char('|'));
    if (parts.size() != 3 || parts.contains(QString()))
        return;
    cls_LocalStore store;
    const QJsonArray profiles = store.readCompanies();
    for (const QJsonValue &p : profiles) {
        const QJsonObject o = p.toObject();
        if (o.value(QLatin1String("server_address")).toString() == parts[1] &&
            o.value(QLatin1String("cust_id")).toString() == parts[2])
            return;
    }
    store.writeCompanies(QJsonObject {{QStringLiteral("company_name"), parts[0]},
                                      {QStringLiteral("server_address"), parts[1]},
                                      {QStringLiteral("cust_id"), parts[2]}});
}

// A square counts as portrait, and the threshold itself is big: 450x800 compares 800 with 700,
// big; 800x390 compares 390 with 400, small.
QString RevezEzazidv1::decideSizeMode(qreal widthUnits, qreal heightUnits)
{
    const qreal threshold = widthUnits > heightUnits ? 400 : 700;
    return heightUnits < threshold ? QStringLiteral("small") : QStringLiteral("big");
}

QStringList RevezEzazidv1::registerFonts()
{
    QStringList families;
    const QStringList faces = QDir(QStringLiteral(":/fonts")).entryList({QStringLiteral("*.ttf")});
    for (const QString &face : faces) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + face);
        if (id < 0)
            continue;
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families << family;
        }
    }
    return families;
}

void RevezEzazidv1::registerScreens(Navigator &navigator)
{
    navigator.registerView<Init_View>(QStringLiteral("Revez.App"));
    CompanyScreens::registerAll(navigator);
    MenuScreens::registerAll(navigator);
    ApprovalScreens::registerAll(navigator);
    MessageScreens::registerAll(navigator);
    ReportScreens::registerAll(navigator);
    EnquiryScreens::registerAll(navigator);
    CatalogueScreens::registerAll(navigator);
}

void RevezEzazidv1::configureDensity(QScreen *screen)
{
    // An unset, non-numeric or non-positive REVEZ_DPI leaves the screen's own density; with no
    // screen either, 240 dpi and a ratio of 1 apply.
    bool ok = false;
    qreal dpi = qEnvironmentVariable("REVEZ_DPI").toDouble(&ok);
    if (!ok || dpi <= 0)
        dpi = screen ? screen->physicalDotsPerInch() : kLayoutDpi;
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    Units::instance()->setDensity(dpi, ratio);
}

QSize RevezEzazidv1::initialWindowSize() const
{
    // The anchors demand the whole value: "1080x1920" gives that size, while "1080 x 1920" or an
    // unset variable gives 450x800.
    static const QRegularExpression form(QStringLiteral("^(\\d+)x(\\d+)$"));
    const auto m = form.match(qEnvironmentVariable("REVEZ_WINDOW"));
    if (m.hasMatch())
        return QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return QSize(450, 800);
}

void RevezEzazidv1::applicationCreated(qreal widthPixels, qreal heightPixels)
{
    if (m_sizeModeDecided)
        return;
    m_sizeModeDecided = true;
    Units *units = Units::instance();
    ModelLocator::instance()->shareData()->setSize_mode(
        decideSizeMode(units->units(widthPixels), units->units(heightPixels)));
    if (m_navigator.depth() == 0)
        m_navigator.push(QString::fromLatin1(kFirstScreen));
}

QQuickWindow *RevezEzazidv1::showWindow(QQmlApplicationEngine &engine)
{
    // An installed app keeps the modules it loads at run time (the scanner) in its own
    // library folder; a build finds them beside the executable, where the engine looks anyway.
    engine.addImportPath(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/" REVEZ_QML_FROM_BIN));
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(this)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Revez/App/Views/Main.qml")));
    auto *window = engine.rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return nullptr;
    // The splash shows no text and nothing moves on it: what the next screen needs is
    // made once the first frame has been taken for drawing (the user-interface thread is
    // free while the render thread draws it), and drawn in the frames after it, well
    // before the splash ends.
    connect(
        window, &QQuickWindow::afterSynchronizing, this,
        [this, window] {
            registerFonts();
            FirstScreenWarmUp::start(
                window, &m_navigator, QString::fromLatin1(kFirstScreen),
                QString::fromLatin1(kScreenAfterSplash),
                QUrl(QStringLiteral("qrc:/qt/qml/Revez/App/Views/WarmUpSamples.qml")));
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    return window;
}
