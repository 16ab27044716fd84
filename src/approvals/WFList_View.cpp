#include "WFList_View.h"

WFList_View::WFList_View(Navigator *navigator, const QVariant &data)
    : ApprovalList(navigator, data, listSetup())
{ }

ApprovalList::Setup WFList_View::listSetup()
{
    return {QStringLiteral("workflow/getWorkflowList"), QStringLiteral("wf_list"),
            QStringLiteral("No Workflow right now, thank you."), QStringLiteral("WFDetail_View"),
            QStringLiteral("Workflow")};
}
