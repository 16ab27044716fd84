/*
 * Fills the line popup's row model once its properties are set, then measures the figures.
 */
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
    // QQuickItem needs its own completion step to run too.
    QQuickItem::componentComplete();
    m_rows->append(JsonRows(DocumentLineRows::arrayOf(m_details)));
    QString widest;
    for (int i = 0; i < m_rows->count(); ++i) {
        for (const char *role : {"quantity", "amount"}) {
            const QString text = m_rows->value(i, role).toString();
            // Length is counted in characters, and the first of equals stays: "1250.00" replaces
            // "12.50", but "9999.99" does not then replace "1250.00".
            if (text.size() > widest.size())
                widest = text;
        }
    }
    if (widest != m_widestFigure) {
        m_widestFigure = widest;
        emit widestFigureChanged();
    }
}
