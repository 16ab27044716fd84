#include "WFList_View.h"

#include "IdValue.h"
#include "TextRules.h"

WFList_View::WFList_View(Navigator *navigator, const QVariant &data)
    : ListScreen(navigator, data, listSetup())
{ }

QList<RowModel::Role> WFList_View::rowRoles()
{
    return {RowModel::text("doc_title"),
            {"state_desc", [](const QJsonObject &row) -> QVariant {
                 return TextRules::replaceTokens(
                     IdValue::text(row.value(QLatin1String("wf_workflow_state_desc"))));
             }}};
}

ListScreen::Setup WFList_View::listSetup()
{
    Setup s;
    s.title = QStringLiteral("Workflow");
    s.path = QStringLiteral("workflow/getWorkflowList");
    s.cached = true;
    s.rowsField = QStringLiteral("wf_list");
    s.emptyText = QStringLiteral("No Workflow right now, thank you.");
    s.detailScreen = QStringLiteral("WFDetail_View");
    s.roles = rowRoles();
    return s;
}
