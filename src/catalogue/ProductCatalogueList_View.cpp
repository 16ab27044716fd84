/*
 * Fills the product grid from the filter screen's choice and exports it as CSV. The data handed to
 * the screen becomes a CatalogueFilter, whose values make up the request; the reply's rows then
 * pass through cells() and rowName() for display, while the finder narrows and sorts them on the
 * device. The seven columns are described three times by position, in cells(), in columns() and in
 * the export's list of fields. A column added, moved or removed has to change in all three
 * together.
 */
#include "ProductCatalogueList_View.h"

#include "Clock.h"
#include "ExportJobs.h"
#include "ExportNames.h"
#include "IdValue.h"
#include "Platform.h"
#include "RequestFields.h"
#include "TwoDecimals.h"

#include <QVariantMap>

namespace {

// A key the row lacks reaches IdValue::text as an undefined JSON value, so no caller here tests
// for the key first.
QString field(const QJsonObject &row, const char *name)
{
    return IdValue::text(row.value(QLatin1String(name)));
}

} // namespace

ProductCatalogueList_View::ProductCatalogueList_View(Navigator *navigator, const QVariant &data)
    : ListScreen(navigator, data, listSetup())
    , m_exporter(new Exporter(
          {.label = QStringLiteral("Export CSV"),
           .mimeType = QStringLiteral("text/csv"),
           .fileName =
               [] {
                   // The date is read from the platform clock whenever this function is called, so
                   // the file name follows the day of that call and not the day the screen was
                   // made.
                   return ExportNames::name(QStringLiteral("products"), QString(),
                                            Platform::clock().today(), QStringLiteral("csv"));
               },
           .available = [this] { return finder()->count() > 0; },
           .prepare =
               [this] {
                   // The fields behind the grid's columns, in its order.
                   static const char *const fields[] = {"prdt_code",  "prdt_desc",  "prdt_group",
                                                        "prdt_brand", "prdt_model", "prdt_category",
                                                        "prdt_price"};
                   QList<ExportJobs::CsvColumn> out;
                   const QVariantList grid = columns();
                   // Headings and fields are paired by index alone: column 0, "Code", takes
                   // prdt_code and column 6, "Price", takes prdt_price. The array must have an
                   // entry for each column of columns(), or the index runs past its end.
                   for (int c = 0; c < grid.size(); ++c) {
                       const QVariantMap column = grid.at(c).toMap();
                       out.append({QString::fromLatin1(fields[c]),
                                   column.value(QStringLiteral("caption")).toString(),
                                   column.value(QStringLiteral("numeric")).toBool()});
                   }
                   return ExportJobs::csv(out, rows()->jsonRows(),
                                          ExportJobs::shownRows(*finder()));
               }},
          this))
{
    // Whether the export is available depends on the finder's count, so the exporter has to ask
    // again each time the shown rows change.
    connect(finder(), &RowFinder::shownChanged, m_exporter, &Exporter::refresh);
}

ListScreen::Setup ProductCatalogueList_View::listSetup()
{
    Setup s;
    s.title = QStringLiteral("Products");
    s.path = QStringLiteral("prdtCatalogue");
    s.cached = true;
    s.rowsField = QStringLiteral("catalogues");
    s.dataFields = [](const QVariant &data) {
        return requestFields(CatalogueFilter::fromData(data));
    };
    s.fault = Alert {faultText()};
    s.emptyText = QStringLiteral("No Product, thank you.");
    s.detailScreen = QStringLiteral("ProductCatalogueDetail_View");
    s.roles = {{"cells",
                [](const QJsonObject &row) -> QVariant {
                    return cells(row);
                }},
               {"rowName", [](const QJsonObject &row) -> QVariant {
                    return rowName(row);
                }}};
    // The rows came from the filter screen's search: this one narrows them on the device.
    s.find.fieldName = QStringLiteral("Filter");
    // The search texts are the seven cells as shown, with the formatted price among them, and
    // prdt_name2, which has no column; a row can therefore match on a name the grid does not
    // display.
    s.find.texts = [](const QJsonObject &row) {
        return cells(row) << field(row, "prdt_name2");
    };
    // Each order reads the row's own field and not its cell, so the price is compared before it is
    // formatted.
    s.find.sorts = {{QStringLiteral("Code"),
                     [](const QJsonObject &r) {
                         return field(r, "prdt_code");
                     }},
                    {QStringLiteral("Name"),
                     [](const QJsonObject &r) {
                         return field(r, "prdt_desc");
                     }},
                    {QStringLiteral("Price"),
                     [](const QJsonObject &r) { return field(r, "prdt_price"); }, true}};
    return s;
}

// Numbers are sent as decimal text, and one that is 0 goes out as "0" instead of being left out.
// The signed-in fields are appended last, which keeps the order the server reads.
ServerRequest::Fields ProductCatalogueList_View::requestFields(const CatalogueFilter &filter)
{
    return Fields {{QStringLiteral("prdt_group"), QString::number(filter.product_group_no)},
                   {QStringLiteral("prdt_brand"), QString::number(filter.brand_no)},
                   {QStringLiteral("prdt_model"), QString::number(filter.model_no)},
                   {QStringLiteral("prdt_category"), QString::number(filter.category_no)},
                   {QStringLiteral("prdt_price"), filter.prdt_price}} +
        RequestFields::signedIn({QStringLiteral("comp_id"), QStringLiteral("app_secret")});
}

QString ProductCatalogueList_View::formatPrice(const QJsonObject &row)
{
    return TwoDecimals::format(row.value(QLatin1String("prdt_price")));
}

QStringList ProductCatalogueList_View::cells(const QJsonObject &row)
{
    return {field(row, "prdt_code"),  field(row, "prdt_desc"),  field(row, "prdt_group"),
            field(row, "prdt_brand"), field(row, "prdt_model"), field(row, "prdt_category"),
            formatPrice(row)};
}

// Trimming removes the joining blank when either part is empty: code "HM-1" with no description
// gives "HM-1", not "HM-1 ".
QString ProductCatalogueList_View::rowName(const QJsonObject &row)
{
    return QStringList {field(row, "prdt_code"), field(row, "prdt_desc")}
        .join(QLatin1Char(' '))
        .trimmed();
}

QVariantList ProductCatalogueList_View::columns()
{
    // The least widths add up to 1350 units. Only "Description" has a stretch other than 0, so
    // width beyond that sum goes to it alone.
    const auto column = [](const char *caption, int units, int stretch, bool numeric = false) {
        return QVariantMap {{QStringLiteral("caption"), QString::fromLatin1(caption)},
                            {QStringLiteral("units"), units},
                            {QStringLiteral("stretch"), stretch},
                            {QStringLiteral("numeric"), numeric}};
    };
    // The description takes what room is left; the others need about their usual text.
    return {column("Code", 150, 0),       column("Description", 300, 1), column("Group", 190, 0),
            column("Brand", 170, 0),      column("Model", 230, 0),       column("Category", 180, 0),
            column("Price", 130, 0, true)};
}
