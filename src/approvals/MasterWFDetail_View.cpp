/*
 * Shows a master-data document whose rows depend on its kind. detailSetup lists the rows, some
 * tied to a set of kinds, and its kindOf callback reads masttype from the header and passes it
 * through the static kindOf, so the result is one of the three names that the row sets use.
 */
#include "MasterWFDetail_View.h"

#include "IdValue.h"

MasterWFDetail_View::MasterWFDetail_View(Navigator *navigator, const QVariant &data)
    : WorkflowDetail(navigator, data, detailSetup())
{ }

QString MasterWFDetail_View::kindOf(const QString &masttype)
{
    // The comparison is exact, so "Product" with a capital falls through to "debtor", as a missing
    // type does.
    if (masttype == QLatin1String("product") || masttype == QLatin1String("creditor"))
        return masttype;
    return QStringLiteral("debtor");
}

ApprovalDetail::Setup MasterWFDetail_View::detailSetup()
{
    const QStringList product {QStringLiteral("product")};
    const QStringList account {QStringLiteral("debtor"), QStringLiteral("creditor")};
    const auto text = &DetailScreen::field;
    const auto amount = &DetailScreen::amount;
    DetailScreen::Setup d;
    d.title = QStringLiteral("Master Document");
    d.path = QStringLiteral("masterWorkflow/getDocumentDetail");
    d.cached = true;
    d.fields = detailFields(
        {QStringLiteral("hd_type1"), QStringLiteral("hd_transno"), QStringLiteral("hd_type2")});
    d.noRecord.text = QStringLiteral("No document data. Please select another.");
    d.kindOf = [](const QJsonObject &h) {
        return kindOf(IdValue::text(h.value(QLatin1String("masttype"))));
    };
    // The last entry of a row names the kinds it belongs to. A creditor matches account, which
    // brings in Limit, Currency and Term, but not product, so Price and Cost stay out.
    d.rows = {
        {QStringLiteral("lblCode"), QStringLiteral("Code:"), text("dcode")},
        {QStringLiteral("lblName"), QStringLiteral("Name:"), text("dname")},
        {QStringLiteral("lblPrice"), QStringLiteral("Price:"), amount("dprice"), product},
        {QStringLiteral("lblCost"), QStringLiteral("Cost:"), amount("dcost"), product},
        {QStringLiteral("lblTaxCode"), QStringLiteral("Tax Code:"), text("taxcode")},
        {QStringLiteral("lblLimit"), QStringLiteral("Limit:"), amount("dlimit"), account},
        {QStringLiteral("lblCurrency"), QStringLiteral("Currency:"), text("currcode"), account},
        {QStringLiteral("lblTerm"), QStringLiteral("Term:"), text("termname"), account},
    };
    return {d, QStringLiteral("masterWorkflow/runWorkFlow"),
            QStringLiteral("Workflow Run Successful.")};
}
