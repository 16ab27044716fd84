#include "PopupConfirmBase.h"

PopupConfirmBase::PopupConfirmBase(QQuickItem *parent)
    : QQuickItem(parent)
{ }
