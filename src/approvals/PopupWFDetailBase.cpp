#include "PopupWFDetailBase.h"

#include "DocumentLineRows.h"

PopupWFDetailBase::PopupWFDetailBase(QQuickItem *parent)
    : QQuickItem(parent)
{ }

void PopupWFDetailBase::setDoc_details(const QVariant &details)
{
    m_details = details;
    emit doc_detailsChanged();
}

void PopupWFDetailBase::componentComplete()
{
    QQuickItem::componentComplete();
    m_rows = DocumentLineRows::rowsOf(m_details);
    emit rowsChanged();
}
