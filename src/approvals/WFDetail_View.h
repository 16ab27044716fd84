#pragma once

#include "WorkflowDetail.h"

#include <QJsonArray>

// A workflow document: its header, the customer caption by the document's first type
// code, and its lines on demand in the line popup (state "wFDetail").
class WFDetail_View : public WorkflowDetail
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    // The lines, held for the line popup (an array).
    Q_PROPERTY(QVariant doc_details READ doc_detailsValue NOTIFY doc_detailsChanged)

public:
    static constexpr int kCaptionColumn = 160;

    WFDetail_View(Navigator *navigator, const QVariant &data);

    QJsonArray doc_details() const { return m_docDetails; }
    QVariant doc_detailsValue() const { return QVariant(m_docDetails); }

    Q_INVOKABLE void linesButtonClickHandler();
    Q_INVOKABLE void popupCloseHandler();

    // The customer row's caption for a first type code; empty where the layout's stands.
    static QString customerCaption(const QString &hdType1);
    static QString defaultCustomerCaption() { return QStringLiteral("Account:"); }
    static Setup detailSetup();

signals:
    void doc_detailsChanged();

protected:
    void recordArrived(const QJsonObject &reply, const QJsonObject &record) override;

private:
    QJsonArray m_docDetails;
};
