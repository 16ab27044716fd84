/*
 * Runs what the screens on the navigator's stack have in common: title, settings panel, back,
 * logout and confirmation. The state names the panel or prompt that is up, and m_frame holds the
 * choices in which screens differ. Handlers set the state, stateChangeCompleted asks for the
 * matching slide, and slideOutFinished turns the list on again. Moves on the stack pass through
 * mayMove first.
 */
#include "Screen.h"

#include "ModelLocator.h"
#include "Navigator.h"
#include "ReplyCache.h"
#include "ShareData.h"

#include <QVariantMap>

Screen::Screen(Navigator *navigator, const QVariant &data, QObject *parent)
    : StateHolder(parent)
    , m_navigator(navigator)
    , m_data(data)
{
    const ShareData *share = shareData();
    // settingLabels builds its list afresh on each call, so a change of any one of these values
    // announces the whole list.
    for (auto signal :
         {&ShareData::company_nameChanged, &ShareData::comp_nameChanged,
          &ShareData::usernameChanged, &ShareData::role_nameChanged, &ShareData::serverChanged})
        connect(share, signal, this, &Screen::settingLabelsChanged);
}

QStringList Screen::settingLabels() const
{
    const ShareData *share = shareData();
    // The company signed in to stands first when known, then the profile it came from.
    QStringList labels;
    if (!share->comp_name().isEmpty())
        labels.append(share->comp_name());
    return labels +
        QStringList {QStringLiteral("Profile: ") + share->company_name(),
                     QStringLiteral("User: ") + share->username(),
                     QStringLiteral("Role: ") + share->role_name(),
                     QStringLiteral("Server: ") + share->server()};
}

Screen::~Screen()
{
    retire();
}

QJsonObject Screen::recordOf(const QVariant &data)
{
    // Anything but a QJsonObject is read as a map, so data that does not convert to one gives an
    // empty object.
    if (data.metaType() == QMetaType::fromType<QJsonObject>())
        return data.toJsonObject();
    return QJsonObject::fromVariantMap(data.toMap());
}

ShareData *Screen::shareData() const
{
    return ModelLocator::instance()->shareData();
}

void Screen::stateChangeCompleted(const QString &state)
{
    if (isPanelState(state)) {
        setListEnabled(false);
        emit playSlideIn();
    } else if (state == StateName::normal) {
        // The list stays off while the panel slides away; slideOutFinished turns it on.
        emit playSlideOut();
    }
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

void Screen::settingButtonHandler()
{
    // OpensOrCloses opens only from normal and closes from any other state. The other kind opens
    // from every state that is not a panel's.
    const bool open = m_frame.setting == SettingButton::OpensOrCloses ? state() == StateName::normal
                                                                      : !isPanelState(state());
    // The first declared panel state is opened, or setting when none is declared.
    setState(open ? m_frame.panelStates.value(0, StateName::setting) : StateName::normal);
}

void Screen::backButtonHandler()
{
    if (!goBack(m_frame.barBack))
        popScreen();
}

bool Screen::backKeyHandler()
{
    return goBack(m_frame.backKey);
}

// Returns true when the press is used up here, and false when a pop should follow. The button and
// the key share this code but may follow different rules.
bool Screen::goBack(Back rule)
{
    switch (rule) {
    case Back::Pop:
        // The stack pops for the key; the bar's button asks for it.
        return false;
    case Back::ExitAtRest:
        // Loading counts as rest, so back exits from there too; from any other state the first
        // press returns to normal and the next one exits.
        if (state() == StateName::normal || state() == StateName::loading)
            exitApplication();
        else
            setState(StateName::normal);
        return true;
    case Back::StepBack:
        // A screen no longer alive takes no step, yet the press still counts as handled, so no pop
        // follows.
        if (alive())
            stepBack();
        return true;
    case Back::Nothing:
        return true;
    }
    return true;
}

void Screen::mainAreaMoveHandler()
{
    if (m_frame.moveCloses && isPanelState(state()))
        setState(StateName::normal);
}

void Screen::resizeHandler(qreal width, qreal height)
{
    if (!alive())
        return;
    // A resize changes no state, so an open panel's slide has to be asked for here.
    if (isPanelState(state())) {
        setListEnabled(false);
        emit playSlideIn();
    }
    const bool big = shareData()->size_mode() == QLatin1String("big");
    const bool landscape = width > height;
    // With size mode big, 800 by 1280 gives 90 and 1280 by 800 gives 70; a square counts as
    // portrait.
    setAction_bar_height(big && !landscape ? 90 : 70);
}

void Screen::logoutButtonHandler()
{
    if (!m_frame.logout)
        return;
    // Kept before the state changes, so that logoutNoHandler can go back to it.
    setPrevious_state(state());
    setState(StateName::logout);
}

void Screen::logoutYesHandler()
{
    // What this user was shown stays on the device no longer than the sign-in.
    ReplyCache::application().clearUser(ReplyCache::signedInOwner());
    returnToBottom();
}

void Screen::logoutNoHandler()
{
    setState(previous_state());
}

void Screen::slideInStarted()
{
    setListEnabled(false);
}

void Screen::slideOutFinished()
{
    // A panel may have opened again while the last one was sliding out; the list then stays off.
    if (!isPanelState(state()))
        setListEnabled(true);
}

bool Screen::mayMove() const
{
    // Without the check for the top, a covered screen acting late, on a reply for instance, would
    // pop or replace the screen above it.
    return alive() && m_navigator && m_navigator->top() == this;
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

// Holds the action until the answer: confirmYesHandler runs it and confirmNoHandler drops it.
// Asking again before an answer replaces the earlier action. The question, action and return state
// are set before the state changes, so they are in place when the prompt comes up.
void Screen::askToConfirm(const QString &question, std::function<void()> onYes,
                          const QString &returnTo)
{
    if (m_confirm != question) {
        m_confirm = question;
        emit confirm_detailChanged();
    }
    m_confirmYes = std::move(onYes);
    setPrevious_state(returnTo);
    setState(StateName::confirm);
}

void Screen::confirmYesHandler()
{
    if (state() != StateName::confirm)
        return;
    // Taken before it runs, so a second tap finds nothing to do.
    const std::function<void()> yes = std::exchange(m_confirmYes, nullptr);
    if (yes)
        yes();
    // The action may have set a state of its own, which must not be overwritten; only a prompt
    // still up is closed.
    if (state() == StateName::confirm)
        setState(previous_state());
}

void Screen::confirmNoHandler()
{
    if (state() != StateName::confirm)
        return;
    m_confirmYes = nullptr;
    setState(previous_state());
}
