/*
 * Only passes the parent on; the sign's state lives in AlertSignBase.
 */
#include "PopupAlertBase.h"

PopupAlertBase::PopupAlertBase(QQuickItem *parent)
    : AlertSignBase(parent)
{ }
