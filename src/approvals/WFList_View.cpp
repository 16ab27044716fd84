/*
 * Describes the workflow list and supplies the row roles and search rules that the master list
 * reuses. Both the displayed state and the one used for searching, sorting and chips go through
 * the same token replacement, so people search for the words they see.
 */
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
                 // stateText below builds the same text for the search; the two must change
                 // together, or the chips and matches would no longer agree with the rows.
                 return TextRules::replaceTokens(
                     IdValue::text(row.value(QLatin1String("wf_workflow_state_desc"))));
             }}};
}

namespace {

QString field(const QJsonObject &row, const char *name)
{
    return IdValue::text(row.value(QLatin1String(name)));
}

QString stateText(const QJsonObject &row)
{
    return TextRules::replaceTokens(field(row, "wf_workflow_state_desc"));
}

} // namespace

FindSetup WFList_View::findSetup()
{
    FindSetup find;
    find.texts = [](const QJsonObject &row) {
        return QStringList {field(row, "doc_title"), stateText(row), field(row, "hd_transno"),
                            field(row, "doc_type")};
    };
    // Each sort key is a text, the document number included.
    find.sorts = {{QStringLiteral("Title"),
                   [](const QJsonObject &r) {
                       return field(r, "doc_title");
                   }},
                  {QStringLiteral("State"), stateText},
                  {QStringLiteral("Number"), [](const QJsonObject &r) {
                       return field(r, "hd_transno");
                   }}};
    // Chips group by the replaced text, so rows whose descriptions read alike after replacement
    // give the same chip value.
    find.chips = {{QStringLiteral("State"), stateText}};
    return find;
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
    s.find = findSetup();
    return s;
}
