/*
 * Shows a workflow document and opens its lines in a popup. The base class handles the choice
 * buttons, while this class supplies the request and rows, adjusts the customer caption from the
 * row it was opened with, and keeps the lines from each reply for the popup. The popup is a screen
 * state of its own, entered from normal and left back to normal.
 */
#include "WFDetail_View.h"

#include "IdValue.h"

namespace {

QString textOf(const QJsonObject &o, const char *name)
{
    return IdValue::text(o.value(QLatin1String(name)));
}

} // namespace

WFDetail_View::WFDetail_View(Navigator *navigator, const QVariant &data)
    : WorkflowDetail(navigator, data, detailSetup())
{
    // Runs after the base constructor, which takes the row and the setup that rowText and
    // setCaption rely on. A type code without a caption of its own keeps the default from
    // detailSetup.
    const QString caption = customerCaption(rowText(QStringLiteral("hd_type1")));
    if (!caption.isEmpty())
        setCaption(QStringLiteral("lblCustomer"), caption);
}

ApprovalDetail::Setup WFDetail_View::detailSetup()
{
    DetailScreen::Setup d;
    d.title = QStringLiteral("Document");
    d.path = QStringLiteral("workflow/getDocumentDetail");
    d.cached = true;
    d.fields = detailFields({QStringLiteral("doc_type"), QStringLiteral("hd_transno"),
                             QStringLiteral("hd_type1"), QStringLiteral("hd_type2")});
    d.noRecord.text = QStringLiteral("No document data. Please select another.");
    d.valueInset = kCaptionColumn;
    d.rows = {
        {QStringLiteral("lblDocType"), QStringLiteral("Type:"),
         [](const QJsonObject &reply, const QJsonObject &h) {
             // The two halves have different sources: type is at the top level of the reply,
             // doc_type in the header.
             return textOf(reply, "type") + QStringLiteral(" - ") + textOf(h, "doc_type");
         }},
        {QStringLiteral("lblRefNo"), QStringLiteral("Ref No:"), DetailScreen::field("doc_ref_no")},
        {QStringLiteral("lblDate"), QStringLiteral("Date:"), DetailScreen::field("doc_date")},
        {QStringLiteral("lblStore"), QStringLiteral("Store:"),
         [](const QJsonObject &, const QJsonObject &h) {
             const QString code = textOf(h, "store_code");
             const QString name = textOf(h, "store_name");
             // Both parts are required: "S1" and "Main" give "S1:Main", while a code without a
             // name gives an empty value rather than a dangling colon.
             return code.isEmpty() || name.isEmpty() ? QString() : code + QLatin1Char(':') + name;
         }},
        {QStringLiteral("lblCustomer"), defaultCustomerCaption(),
         [](const QJsonObject &, const QJsonObject &h) {
             return textOf(h, "cust_code") + QLatin1Char(':') + textOf(h, "cust_name");
         }},
        {QStringLiteral("lblAmount"), QStringLiteral("Amount:"),
         DetailScreen::amount("doc_amount")},
        {QStringLiteral("lblYourNo"), QStringLiteral("Your Ref:"), DetailScreen::field("yourno")},
        {QStringLiteral("lblDelDate"), QStringLiteral("Order Date:"),
         DetailScreen::field("deldate")},
        {QStringLiteral("lblPromiseDate"), QStringLiteral("Delivery:"),
         DetailScreen::field("promiseDate")},
    };
    return {d, QStringLiteral("workflow/runWorkFlow"), QStringLiteral("Workflow Run Successful.")};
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

void WFDetail_View::recordArrived(const QJsonObject &reply, const QJsonObject &)
{
    // A missing or non-array doc_details becomes an empty array, so lines from an earlier reply do
    // not linger.
    m_docDetails = reply.value(QLatin1String("doc_details")).toArray();
    emit doc_detailsChanged();
}

void WFDetail_View::linesButtonClickHandler()
{
    // Opening only from normal keeps the popup from replacing another state. While it is open, the
    // base class ignores choice clicks, since they need normal as well.
    if (state() == StateName::normal)
        setState(StateName::wFDetail);
}

void WFDetail_View::popupCloseHandler()
{
    // A close that comes in any other state is ignored, so it cannot force the screen back to
    // normal.
    if (state() == StateName::wFDetail)
        setState(StateName::normal);
}
