#pragma once

#include "ApprovalList.h"

// The workflow documents that wait for the signed-in user's action.
class WFList_View : public ApprovalList
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    WFList_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
};
