/*
 * Adds no state of its own to what AlertSignBase holds.
 */
#include "PopupConfirmBase.h"

PopupConfirmBase::PopupConfirmBase(QQuickItem *parent)
    : AlertSignBase(parent)
{ }
