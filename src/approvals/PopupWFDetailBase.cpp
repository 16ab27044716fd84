#include "PopupWFDetailBase.h"

#include "DocumentLineRows.h"

PopupWFDetailBase::PopupWFDetailBase(QQuickItem *parent)
    : QQuickItem(parent)
    , m_rows(new RowModel(DocumentLineRows::roles(), this))
{ }

void PopupWFDetailBase::setDoc_details(const QVariant &details)
{
    m_details = details;
    emit doc_detailsChanged();
}

void PopupWFDetailBase::componentComplete()
{
    QQuickItem::componentComplete();
    m_rows->append(JsonRows(DocumentLineRows::arrayOf(m_details)));
}
