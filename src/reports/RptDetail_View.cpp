#include "RptDetail_View.h"

#include "ReportAddress.h"

#include <QTimer>
#include <QUrl>

RptDetail_View::RptDetail_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_parameters(dataRecord())
    ,
    // Children of the screen: they stop when it leaves the stack.
    m_startDelay(new QTimer(this))
    , m_showDelay(new QTimer(this))
{
    m_startDelay->setSingleShot(true);
    m_showDelay->setSingleShot(true);
    m_startDelay->setInterval(kStartDelayMs);
    m_showDelay->setInterval(kShowDelayMs);
    connect(m_startDelay, &QTimer::timeout, this, &RptDetail_View::openPage);
    connect(m_showDelay, &QTimer::timeout, this, [this] {
        if (alive() && state() == StateName::loading)
            setState(StateName::normal);
    });
}

RptDetail_View::~RptDetail_View()
{
    retire();
}

bool RptDetail_View::usableAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !url.host().isEmpty();
}

void RptDetail_View::start()
{
    // A report is read, not touched: the screen must not dim while it shows.
    m_awake.hold();
    setState(StateName::loading);
    m_startDelay->start();
}

void RptDetail_View::openPage()
{
    if (!alive())
        return;
    const QString address = m_parameters.value(QLatin1String("tmm_url")).toString();
    if (!usableAddress(address)) {
        raise({.text = invalidUrlText(), .closeLabel = backLabel(), .closing = AfterClose::Leave});
        return;
    }
    const QString url = ReportAddress::forSignedInUser(
        address.trimmed(), m_parameters.value(QLatin1String("tmm_parameters")).toString());
    if (m_url != url) {
        m_url = url;
        emit reportUrlChanged();
    }
    emit startWebView();
}

void RptDetail_View::webViewDoneHandler()
{
    if (!alive())
        return;
    // Every page that comes, the report's or one opened from it, shows after the delay.
    m_showDelay->start();
}

void RptDetail_View::webViewFailHandler()
{
    if (!alive())
        return;
    m_showDelay->stop();
    emit hideWebView();
    m_retryOnClose = true;
    raise({.text = failText(), .closeLabel = tryAgainLabel()});
}

void RptDetail_View::alertCloseHandler()
{
    if (!alive() || state() != StateName::alert)
        return;
    if (!m_retryOnClose) {
        StateHolder::alertCloseHandler();
        return;
    }
    // The same address again, as often as the user asks.
    m_retryOnClose = false;
    setState(StateName::loading);
    emit startWebView();
}

void RptDetail_View::backButtonHandler()
{
    leaveScreen();
}

bool RptDetail_View::backKeyHandler()
{
    leaveScreen();
    return true;
}

void RptDetail_View::leaveScreen()
{
    if (!alive())
        return;
    // The page goes first, so nothing of it shows over the screen beneath.
    m_ended = true;
    emit endWebView();
    popScreen();
}

void RptDetail_View::retire()
{
    if (!alive())
        return;
    if (!m_ended) {
        m_ended = true;
        emit endWebView();
    }
    m_awake.release();
    Screen::retire();
}
