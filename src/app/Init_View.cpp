#include "Init_View.h"

#include "KeyVault.h"
#include "Platform.h"
#include "cls_LocalStore.h"

Init_View::Init_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    connect(m_timer, &QTimer::timeout, this,
            [this] { replaceScreen(QStringLiteral("CompanySelect_View")); });
}

void Init_View::start()
{
    // The store's key is fetched while the splash shows, without holding up a frame. The
    // prune waits for it, bound to the vault rather than to this screen, so it still runs
    // first when the key comes after the company selection screen has taken over.
    KeyVault &vault = Platform::keyVault();
    whenKeyReady(vault, &vault, [] { cls_LocalStore().deleteExpiryLogin(); });
    vault.fetch();
    m_timer->start(kSplashMs);
}

void Init_View::resizeHandler(qreal width, qreal height)
{
    const bool landscape = width > height;
    m_logo1 = landscape ? 0.7 : 0.6;
    m_logo2 = landscape ? 0.3 : 0.5;
    emit logoRatiosChanged();
}
