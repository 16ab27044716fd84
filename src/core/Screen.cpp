#include "Screen.h"

#include "ModelLocator.h"
#include "Navigator.h"
#include "ShareData.h"

#include <QTimer>

Screen::Screen(Navigator *navigator, const QVariant &data, QObject *parent)
    : QObject(parent), m_navigator(navigator), m_data(data)
{
    const ShareData *share = shareData();
    for (auto signal : { &ShareData::company_nameChanged, &ShareData::comp_nameChanged,
                         &ShareData::usernameChanged,
                         &ShareData::role_nameChanged, &ShareData::serverChanged })
        connect(share, signal, this, &Screen::settingLabelsChanged);
}

QStringList Screen::settingLabels() const
{
    const ShareData *share = shareData();
    // The company signed in to stands first when known, then the profile it came from.
    QStringList labels;
    if (!share->comp_name().isEmpty())
        labels.append(share->comp_name());
    return labels + QStringList {
             QStringLiteral("Profile: ") + share->company_name(),
             QStringLiteral("User: ") + share->username(),
             QStringLiteral("Role: ") + share->role_name(),
             QStringLiteral("Server: ") + share->server() };
}

Screen::~Screen()
{
    retire();
}

ShareData *Screen::shareData() const
{
    return ModelLocator::instance()->shareData();
}

void Screen::setState(const QString &state)
{
    if (m_retired)
        return;
    const bool changed = m_state != state;
    m_state = state;
    if (changed)
        emit stateChanged();
    stateChangeCompleted(state);
}

void Screen::stateChangeCompleted(const QString &state)
{
    if (isPanelState(state)) {
        setListEnabled(false);
        emit playSlideIn();
    } else if (state == QLatin1String("normal")) {
        emit playSlideOut();
    }
}

void Screen::setPrevious_state(const QString &state)
{
    if (m_previous_state == state)
        return;
    m_previous_state = state;
    emit previous_stateChanged();
}

void Screen::setAlert_detail(const QString &text)
{
    if (m_alert_detail == text)
        return;
    m_alert_detail = text;
    emit alert_detailChanged();
}

void Screen::setAlert_close_string(const QString &text)
{
    if (m_alert_close_string == text)
        return;
    m_alert_close_string = text;
    emit alert_close_stringChanged();
}

void Screen::setAlert_success(bool success)
{
    if (m_alert_success == success)
        return;
    m_alert_success = success;
    emit alert_successChanged();
}

void Screen::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void Screen::setListEnabled(bool enabled)
{
    if (m_listEnabled == enabled)
        return;
    m_listEnabled = enabled;
    emit listEnabledChanged();
}

void Screen::setAction_bar_height(int height)
{
    if (m_action_bar_height == height)
        return;
    m_action_bar_height = height;
    emit action_bar_heightChanged();
}

void Screen::retire()
{
    if (m_retired)
        return;
    m_retired = true;
    const auto requests = findChildren<ServerRequest *>();
    for (ServerRequest *r : requests)
        r->abort();
    const auto timers = findChildren<QTimer *>();
    for (QTimer *t : timers)
        t->stop();
    emit aliveChanged();
}

void Screen::settingButtonHandler()
{
    setState(m_state == QLatin1String("normal") ? QStringLiteral("setting")
                                                : QStringLiteral("normal"));
}

void Screen::backButtonHandler()
{
    popScreen();
}

void Screen::mainAreaMoveHandler()
{
    if (m_state == QLatin1String("setting"))
        setState(QStringLiteral("normal"));
}

void Screen::resizeHandler(qreal width, qreal height)
{
    if (m_retired)
        return;
    if (isPanelState(m_state)) {
        setListEnabled(false);
        emit playSlideIn();
    }
    const bool big = shareData()->size_mode() == QLatin1String("big");
    const bool landscape = width > height;
    setAction_bar_height(big && !landscape ? 90 : 70);
}

void Screen::logoutButtonHandler()
{
    setPrevious_state(m_state);
    setState(QStringLiteral("logout"));
}

void Screen::logoutYesHandler()
{
    returnToBottom();
}

void Screen::logoutNoHandler()
{
    setState(m_previous_state);
}

void Screen::alertCloseHandler()
{
    setState(m_previous_state);
}

void Screen::emptyCloseHandler()
{
    popScreen();
}

void Screen::slideInStarted()
{
    setListEnabled(false);
}

void Screen::slideOutFinished()
{
    if (!isPanelState(m_state))
        setListEnabled(true);
}

void Screen::enterLoading()
{
    setPrevious_state(QStringLiteral("normal"));
    setState(QStringLiteral("loading"));
}

void Screen::showAlert(const QString &detail, const QString &returnTo)
{
    setAlert_detail(detail);
    setPrevious_state(returnTo);
    setState(QStringLiteral("alert"));
}

void Screen::showEmpty(const QString &detail)
{
    setAlert_detail(detail);
    setState(QStringLiteral("empty"));
}

ServerRequest *Screen::request(const QString &path)
{
    const auto existing = findChildren<ServerRequest *>(QString(), Qt::FindDirectChildrenOnly);
    for (ServerRequest *r : existing) {
        if (r->path() == path)
            return r;
    }
    return new ServerRequest(path, this);
}

bool Screen::mayMove() const
{
    return !m_retired && m_navigator && m_navigator->top() == this;
}

void Screen::pushScreen(const QString &name, const QVariant &data)
{
    if (mayMove())
        m_navigator->push(name, data);
}

void Screen::popScreen()
{
    if (mayMove())
        m_navigator->pop();
}

void Screen::replaceScreen(const QString &name, const QVariant &data)
{
    if (mayMove())
        m_navigator->replaceTop(name, data);
}

void Screen::returnToBottom()
{
    if (mayMove())
        m_navigator->popToBottom();
}

void Screen::exitApplication()
{
    if (mayMove())
        emit m_navigator->exitRequested();
}

Navigator *Screen::navigator() const
{
    return m_navigator.data();
}
