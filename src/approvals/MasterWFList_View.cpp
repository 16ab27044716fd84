#include "MasterWFList_View.h"

MasterWFList_View::MasterWFList_View(Navigator *navigator, const QVariant &data)
    : ApprovalList(navigator, data, listSetup())
{ }

ApprovalList::Setup MasterWFList_View::listSetup()
{
    return {QStringLiteral("masterWorkflow/getWorkflowList"), QStringLiteral("wf_list"),
            QStringLiteral("No Master Workflow right now, thank you."),
            QStringLiteral("MasterWFDetail_View"), QStringLiteral("Master Workflow")};
}
