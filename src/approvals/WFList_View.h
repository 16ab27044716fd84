#pragma once

#include "ListScreen.h"

// The workflow documents that wait for the signed-in user's action.
class WFList_View : public ListScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    WFList_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
    // The roles of a workflow row: its title, and its state description with the tokens replaced.
    static QList<RowModel::Role> rowRoles();
    // What the workflow and master lists are found by: the title, the state, the
    // document's number and type; sorted by title, state or number; chips by state.
    static FindSetup findSetup();
};
