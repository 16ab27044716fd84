#pragma once

#include "ListScreen.h"

// The master-data documents (products, debtors, creditors) that wait for the user's action.
class MasterWFList_View : public ListScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    MasterWFList_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
};
