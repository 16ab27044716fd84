#include "PopupAlertBase.h"

PopupAlertBase::PopupAlertBase(QQuickItem *parent)
    : QQuickItem(parent)
{ }

void PopupAlertBase::setAlertState(bool state)
{
    if (m_alertState != state) {
        m_alertState = state;
        emit alertStateChanged();
    }
    // True never turns the sign back to red: the success look stays.
    if (!state && !m_alertBlue) {
        m_alertBlue = true;
        emit alertBlueChanged();
    }
}
