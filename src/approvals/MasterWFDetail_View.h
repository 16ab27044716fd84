#pragma once

#include "WorkflowDetail.h"

// A master-data document: a product, a creditor or a debtor record, whose rows follow the
// record's kind.
class MasterWFDetail_View : public WorkflowDetail
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    MasterWFDetail_View(Navigator *navigator, const QVariant &data);

    // "product", "creditor", or "debtor" for any other value.
    static QString kindOf(const QString &masttype);
    static Setup detailSetup();
};
