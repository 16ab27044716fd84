#pragma once

#include "ApprovalList.h"

// The master-data documents (products, debtors, creditors) that wait for the user's action.
class MasterWFList_View : public ApprovalList
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    MasterWFList_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
    // Deciding on many rows at once, with the detail screen's own requests.
    static Batch batchSetup();
};
