#include "MasterWFDetail_View.h"

#include "IdValue.h"
#include "TwoDecimals.h"

namespace {

ApprovalDetail::ValueOf text(const char *name)
{
    return [name](const QJsonObject &, const QJsonObject &h) {
        return IdValue::text(h.value(QLatin1String(name)));
    };
}

ApprovalDetail::ValueOf amount(const char *name)
{
    return [name](const QJsonObject &, const QJsonObject &h) {
        return TwoDecimals::format(h.value(QLatin1String(name)));
    };
}

} // namespace

MasterWFDetail_View::MasterWFDetail_View(Navigator *navigator, const QVariant &data)
    : WorkflowDetail(navigator, data, detailSetup())
{ }

QString MasterWFDetail_View::kindOf(const QString &masttype)
{
    if (masttype == QLatin1String("product") || masttype == QLatin1String("creditor"))
        return masttype;
    return QStringLiteral("debtor");
}

ApprovalDetail::Setup MasterWFDetail_View::detailSetup()
{
    const QStringList product {QStringLiteral("product")};
    const QStringList account {QStringLiteral("debtor"), QStringLiteral("creditor")};
    Setup s;
    s.title = QStringLiteral("Master Document");
    s.detailPath = QStringLiteral("masterWorkflow/getDocumentDetail");
    s.detailRowFields = {QStringLiteral("hd_type1"), QStringLiteral("hd_transno"),
                         QStringLiteral("hd_type2")};
    s.actionPath = QStringLiteral("masterWorkflow/runWorkFlow");
    s.noDataText = QStringLiteral("No document data. Please select another.");
    s.successText = QStringLiteral("Workflow Run Successful.");
    s.kindOf = [](const QJsonObject &h) {
        return kindOf(IdValue::text(h.value(QLatin1String("masttype"))));
    };
    s.rows = {
        {QStringLiteral("lblCode"), QStringLiteral("Code:"), text("dcode")},
        {QStringLiteral("lblName"), QStringLiteral("Name:"), text("dname")},
        {QStringLiteral("lblPrice"), QStringLiteral("Price:"), amount("dprice"), product},
        {QStringLiteral("lblCost"), QStringLiteral("Cost:"), amount("dcost"), product},
        {QStringLiteral("lblTaxCode"), QStringLiteral("Tax Code:"), text("taxcode")},
        {QStringLiteral("lblLimit"), QStringLiteral("Limit:"), amount("dlimit"), account},
        {QStringLiteral("lblCurrency"), QStringLiteral("Currency:"), text("currcode"), account},
        {QStringLiteral("lblTerm"), QStringLiteral("Term:"), text("termname"), account},
    };
    return s;
}
