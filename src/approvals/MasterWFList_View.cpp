/*
 * Describes the list of master-data documents; its roles and search come from WFList_View, so its
 * rows must carry the same field names, and a change there alters both lists.
 */
#include "MasterWFList_View.h"

#include "WFList_View.h"

MasterWFList_View::MasterWFList_View(Navigator *navigator, const QVariant &data)
    : ListScreen(navigator, data, listSetup())
{ }

ListScreen::Setup MasterWFList_View::listSetup()
{
    Setup s;
    s.title = QStringLiteral("Master Workflow");
    s.path = QStringLiteral("masterWorkflow/getWorkflowList");
    s.cached = true;
    s.rowsField = QStringLiteral("wf_list");
    s.emptyText = QStringLiteral("No Master Workflow right now, thank you.");
    s.detailScreen = QStringLiteral("MasterWFDetail_View");
    s.roles = WFList_View::rowRoles();
    s.find = WFList_View::findSetup();
    return s;
}
