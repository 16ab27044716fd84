/*
 * Stores the screen's state name and derives the bar's state from it on every write.
 */
#include "ActionBarBase.h"

ActionBarBase::ActionBarBase(QQuickItem *parent)
    : QQuickItem(parent)
{ }

QString ActionBarBase::barStateFor(const QString &screenState)
{
    if (screenState == QLatin1String("add") || screenState == QLatin1String("setting") ||
        screenState == QLatin1String("edit"))
        return QStringLiteral("setting");
    return QStringLiteral("normal");
}

void ActionBarBase::setScreenState(const QString &state)
{
    if (m_screenState != state) {
        m_screenState = state;
        emit setStateChanged();
    }
    // Going from "add" to "edit" gives "setting" both times, so only setStateChanged is emitted.
    const QString bar = barStateFor(state);
    if (m_barState != bar) {
        m_barState = bar;
        emit barStateChanged();
    }
}
