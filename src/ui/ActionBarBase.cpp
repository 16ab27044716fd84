/*
 * Keeps the screen's state name and the bar look derived from it, signalling each separately when
 * it changes.
 */
#include "ActionBarBase.h"

ActionBarBase::ActionBarBase(QQuickItem *parent)
    : QQuickItem(parent)
{ }

QString ActionBarBase::barStateFor(const QString &screenState)
{
    if (screenState == StateName::add || screenState == StateName::setting ||
        screenState == StateName::edit)
        return StateName::setting;
    return StateName::normal;
}

void ActionBarBase::setScreenState(const QString &state)
{
    if (m_screenState != state) {
        m_screenState = state;
        emit setStateChanged();
    }
    // Going from "add" to "edit" changes the screen state but leaves the bar at "setting".
    const QString bar = barStateFor(state);
    if (m_barState != bar) {
        m_barState = bar;
        emit barStateChanged();
    }
}
