#include "RevezEzazidv1.h"

#include "Init_View.h"
#include "ModelLocator.h"
#include "Placeholder_View.h"
#include "ShareData.h"
#include "Units.h"
#include "ApprovalScreens.h"
#include "CatalogueScreens.h"
#include "CompanyScreens.h"
#include "MenuScreens.h"

#include <QDir>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QScreen>

RevezEzazidv1::RevezEzazidv1(QObject *parent) : QObject(parent)
{
    registerScreens(m_navigator);
}

QString RevezEzazidv1::decideSizeMode(qreal widthUnits, qreal heightUnits)
{
    const qreal threshold = widthUnits > heightUnits ? 400 : 700;
    return heightUnits < threshold ? QStringLiteral("small") : QStringLiteral("big");
}

QStringList RevezEzazidv1::registerFonts()
{
    QStringList families;
    const QStringList faces = QDir(QStringLiteral(":/fonts")).entryList({ QStringLiteral("*.ttf") });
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
    navigator.setFallback(Navigator::faceUrl(QStringLiteral("Revez.App"),
                                             QStringLiteral("Placeholder_View")),
                          [](Navigator *nav, const QVariant &data) -> Screen * {
                              return new Placeholder_View(nav, data);
                          });
    CompanyScreens::registerAll(navigator);
    MenuScreens::registerAll(navigator);
    ApprovalScreens::registerAll(navigator);
    CatalogueScreens::registerAll(navigator);
}

void RevezEzazidv1::configureDensity(QScreen *screen)
{
    bool ok = false;
    qreal dpi = qEnvironmentVariable("REVEZ_DPI").toDouble(&ok);
    if (!ok || dpi <= 0)
        dpi = screen ? screen->physicalDotsPerInch() : kLayoutDpi;
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    Units::instance()->setDensity(dpi, ratio);
}

QSize RevezEzazidv1::initialWindowSize() const
{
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
