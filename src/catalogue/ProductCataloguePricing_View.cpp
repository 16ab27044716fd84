/*
 * Shows the price levels of one product and prints them as a PDF price list. The product's code
 * comes from the record the screen was given and serves the request, the file name and the printed
 * page. Each reply row goes through values(), which feeds both the tiles on the screen and the
 * tables of statement(), so the two carry the same captions and figures in the same order.
 */
#include "ProductCataloguePricing_View.h"

#include "Clock.h"
#include "ExportJobs.h"
#include "ExportNames.h"
#include "IdValue.h"
#include "Platform.h"
#include "RequestFields.h"
#include "ShareData.h"
#include "TwoDecimals.h"

#include <QVariantMap>

namespace {

// Pairs a price field of the reply row with the caption it is shown under.
struct Level
{
    const char *field;
    const char *caption;
};
// The order here is the order of the tiles and of the printed lines. An entry added here appears
// in both, ahead of the balance.
constexpr Level kPrices[] = {
    {"prdt_price", "Price"},     {"prdt_price_A", "Price A"}, {"prdt_price_B", "Price B"},
    {"prdt_price_C", "Price C"}, {"prdt_price_D", "Price D"}, {"prdt_price_E", "Price E"},
    {"prdt_price_F", "Price F"},
};

} // namespace

ProductCataloguePricing_View::ProductCataloguePricing_View(Navigator *navigator,
                                                           const QVariant &data)
    : ListScreen(navigator, data, listSetup())
    , m_exporter(new Exporter(
          {.label = QStringLiteral("Export PDF"),
           .mimeType = QStringLiteral("application/pdf"),
           .fileName =
               [this] {
                   return ExportNames::name(QStringLiteral("pricing"), code(),
                                            Platform::clock().today(), QStringLiteral("pdf"));
               },
           .available = [this] { return rows()->count() > 0; },
           .prepare =
               [this] {
                   return ExportJobs::pdf(statement(), StatementPdf::pageSizeFor(QLocale()));
               }},
          this))
{
    // The export is offered only while there is at least one row, so a change of the row count
    // makes the exporter check again.
    connect(rows(), &RowModel::countChanged, m_exporter, &Exporter::refresh);
}

// Read from the record this screen was opened with and not from the pricing rows, so the code is
// known before the reply comes and when it has no rows.
QString ProductCataloguePricing_View::code() const
{
    return IdValue::text(dataRecord().value(QLatin1String("prdt_code")));
}

// Builds one table for each pricing row from the rows held at the time of the call.
Statement ProductCataloguePricing_View::statement() const
{
    Statement s;
    s.title = QStringLiteral("Price list");
    s.company = ExportJobs::companyName();
    s.lines = {{QStringLiteral("Product"), code()}};
    for (int r = 0; r < rows()->count(); ++r) {
        const QJsonObject row = rows()->rowAt(r);
        Statement::Table table;
        const QString uom = IdValue::text(row.value(QLatin1String("prdt_uom")));
        // A single row without a unit gets no heading, as there is nothing to tell it apart from.
        // Otherwise a unit of "BOX" gives "Unit: BOX", and the second of several rows, r = 1,
        // gives "Price row 2" when its unit is empty.
        if (rows()->count() > 1 || !uom.isEmpty())
            table.heading = uom.isEmpty() ? QStringLiteral("Price row %1").arg(r + 1)
                                          : QStringLiteral("Unit: ") + uom;
        // Going through values() keeps the printed figures formatted exactly as the tiles are.
        for (const QVariant &v : values(row)) {
            const QVariantMap tile = v.toMap();
            table.rows.append({tile.value(QStringLiteral("caption")).toString(),
                               tile.value(QStringLiteral("value")).toString()});
        }
        s.tables.append(table);
    }
    s.madeOn = ExportJobs::madeOn(Platform::clock().nowMs());
    return s;
}

ListScreen::Setup ProductCataloguePricing_View::listSetup()
{
    Setup s;
    s.title = QStringLiteral("Pricing");
    s.path = QStringLiteral("prdtCataloguePricing");
    s.cached = true;
    s.rowsField = QStringLiteral("pricing");
    // An empty code is sent too: the server's reply decides.
    s.dataFields = [](const QVariant &data) {
        // The product's code comes first, followed by the fields of the signed-in session.
        return RequestFields::fromRow(recordOf(data), {QStringLiteral("prdt_code")}) +
            RequestFields::signedIn({QStringLiteral("comp_id"), QStringLiteral("app_secret")});
    };
    s.fault = Alert {faultText()};
    s.emptyText = QStringLiteral("No Pricing, thank you.");
    s.roles = {RowModel::text("uom", QStringLiteral("prdt_uom")),
               {"values", [](const QJsonObject &row) -> QVariant {
                    return values(row);
                }}};
    return s;
}

// A value that cannot be read as a number becomes 0.0 before formatting, so the text is a price in
// every case and never blank.
QString ProductCataloguePricing_View::priceText(const QJsonValue &value)
{
    return TwoDecimals::format(IdValue::asNumber(value).value_or(0.0));
}

QString ProductCataloguePricing_View::balanceText(const QJsonValue &value)
{
    return ShareData::numberText(IdValue::asNumber(value).value_or(0.0));
}

// A field missing from the row still gets its tile, with the zero text as its value, so the result
// has eight entries whatever the row holds: seven from kPrices, then the balance.
QVariantList ProductCataloguePricing_View::values(const QJsonObject &row)
{
    const auto tile = [](const char *name, const char *caption, const QString &value) {
        return QVariantMap {{QStringLiteral("name"), QString::fromLatin1(name)},
                            {QStringLiteral("caption"), QString::fromLatin1(caption)},
                            {QStringLiteral("value"), value}};
    };
    QVariantList out;
    for (const Level &l : kPrices)
        out.append(tile(l.field, l.caption, priceText(row.value(QLatin1String(l.field)))));
    out.append(tile("prdt_bal", "Balance", balanceText(row.value(QLatin1String("prdt_bal")))));
    return out;
}
