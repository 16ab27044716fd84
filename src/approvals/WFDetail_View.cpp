#include "WFDetail_View.h"

#include "IdValue.h"
#include "TwoDecimals.h"

namespace {

QString field(const QJsonObject &o, const char *name)
{
    return IdValue::text(o.value(QLatin1String(name)));
}

ApprovalDetail::ValueOf headerText(const char *name)
{
    return [name](const QJsonObject &, const QJsonObject &h) {
        return field(h, name);
    };
}

} // namespace

WFDetail_View::WFDetail_View(Navigator *navigator, const QVariant &data)
    : WorkflowDetail(navigator, data, detailSetup())
{
    const QString caption = customerCaption(rowText(QStringLiteral("hd_type1")));
    if (!caption.isEmpty())
        setCaption(QStringLiteral("lblCustomer"), caption);
}

ApprovalDetail::Setup WFDetail_View::detailSetup()
{
    Setup s;
    s.title = QStringLiteral("Document");
    s.detailPath = QStringLiteral("workflow/getDocumentDetail");
    s.detailRowFields = {QStringLiteral("doc_type"), QStringLiteral("hd_transno"),
                         QStringLiteral("hd_type1"), QStringLiteral("hd_type2")};
    s.actionPath = QStringLiteral("workflow/runWorkFlow");
    s.noDataText = QStringLiteral("No document data. Please select another.");
    s.successText = QStringLiteral("Workflow Run Successful.");
    s.valueInset = kCaptionColumn;
    s.rows = {
        {QStringLiteral("lblDocType"), QStringLiteral("Type:"),
         [](const QJsonObject &reply, const QJsonObject &h) {
             return field(reply, "type") + QStringLiteral(" - ") + field(h, "doc_type");
         }},
        {QStringLiteral("lblRefNo"), QStringLiteral("Ref No:"), headerText("doc_ref_no")},
        {QStringLiteral("lblDate"), QStringLiteral("Date:"), headerText("doc_date")},
        {QStringLiteral("lblStore"), QStringLiteral("Store:"),
         [](const QJsonObject &, const QJsonObject &h) {
             const QString code = field(h, "store_code");
             const QString name = field(h, "store_name");
             return code.isEmpty() || name.isEmpty() ? QString() : code + QLatin1Char(':') + name;
         }},
        {QStringLiteral("lblCustomer"), defaultCustomerCaption(),
         [](const QJsonObject &, const QJsonObject &h) {
             return field(h, "cust_code") + QLatin1Char(':') + field(h, "cust_name");
         }},
        {QStringLiteral("lblAmount"), QStringLiteral("Amount:"),
         [](const QJsonObject &, const QJsonObject &h) {
             return TwoDecimals::format(h.value(QLatin1String("doc_amount")));
         }},
        {QStringLiteral("lblYourNo"), QStringLiteral("Your Ref:"), headerText("yourno")},
        {QStringLiteral("lblDelDate"), QStringLiteral("Order Date:"), headerText("deldate")},
        {QStringLiteral("lblPromiseDate"), QStringLiteral("Delivery:"), headerText("promiseDate")},
    };
    return s;
}

QString WFDetail_View::customerCaption(const QString &hdType1)
{
    if (hdType1 == QLatin1String("AP"))
        return QStringLiteral("Supplier");
    if (hdType1 == QLatin1String("AR"))
        return QStringLiteral("Customer:");
    if (hdType1 == QLatin1String("SN"))
        return QStringLiteral("To Store:");
    if (hdType1 == QLatin1String("SA"))
        return QStringLiteral("Store:");
    return QString();
}

void WFDetail_View::detailArrived(const QJsonObject &reply, const QJsonObject &)
{
    m_docDetails = reply.value(QLatin1String("doc_details")).toArray();
    emit doc_detailsChanged();
}

void WFDetail_View::linesButtonClickHandler()
{
    if (state() == QLatin1String("normal"))
        setState(QStringLiteral("wFDetail"));
}

void WFDetail_View::popupCloseHandler()
{
    if (state() == QLatin1String("wFDetail"))
        setState(QStringLiteral("normal"));
}
