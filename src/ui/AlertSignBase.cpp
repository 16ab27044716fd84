#include "AlertSignBase.h"

AlertSignBase::AlertSignBase(QQuickItem *parent)
    : QQuickItem(parent)
{ }

void AlertSignBase::setAlertState(bool state)
{
    if (m_alertState != state) {
        m_alertState = state;
        emit alertStateChanged();
    }
    // True never turns the sign back to red: the blue look stays.
    if (!state && !m_alertBlue) {
        m_alertBlue = true;
        emit alertBlueChanged();
    }
}
