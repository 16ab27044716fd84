#include "StockBalanceEnquiry_View.h"

#include "Clock.h"
#include "ExportJobs.h"
#include "ExportNames.h"
#include "Platform.h"
#include "TwoDecimals.h"

namespace {

const QString kPath = QStringLiteral("stockBalanceEnquiry");

} // namespace

QList<ReplyTable::Known> StockBalanceEnquiry_View::knownFields()
{
    const auto money = [](const QJsonValue &v) {
        return TwoDecimals::format(v);
    };
    return {{QStringLiteral("prdt_code"), QStringLiteral("Code")},
            {QStringLiteral("prdt_desc"), QStringLiteral("Description")},
            {QStringLiteral("prdt_name2"), QStringLiteral("Other name")},
            {QStringLiteral("prdt_group"), QStringLiteral("Group")},
            {QStringLiteral("prdt_uom"), QStringLiteral("Unit")},
            {QStringLiteral("prdt_bal"), QStringLiteral("Balance")},
            {QStringLiteral("prdt_price"), QStringLiteral("Price"), money}};
}

StockBalanceEnquiry_View::StockBalanceEnquiry_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_products(new ReplyTable(knownFields(), this))
    , m_exporter(new Exporter(
          {.label = QStringLiteral("Export CSV"),
           .mimeType = QStringLiteral("text/csv"),
           .fileName =
               [this] {
                   return ExportNames::name(QStringLiteral("stock"), m_shownSearch,
                                            Platform::clock().today(), QStringLiteral("csv"));
               },
           .available = [this] { return m_products->count() > 0; },
           .prepare =
               [this] {
                   QList<ExportJobs::CsvColumn> columns;
                   for (int c = 0; c < m_products->columns(); ++c)
                       columns.append(
                           {m_products->field(c), m_products->caption(c), m_products->numeric(c)});
                   return ExportJobs::csv(columns, m_products->jsonRows());
               }},
          this))
{
    connect(m_products, &ReplyTable::countChanged, m_exporter, &Exporter::refresh);
    setTitle(QStringLiteral("Stock Balance"));
    endpoint({.path = kPath,
              .fields =
                  [this] {
                      return Fields {{QStringLiteral("prdt_search"), m_search}} +
                          signedIn({QStringLiteral("app_secret"), QStringLiteral("comp_id")});
                  },
              .success = [this](const QJsonObject &reply) { productsArrived(takeRows(reply)); },
              // The rows of the search before stay; closing returns to the search.
              .notSuccess = Alert {.text = QStringLiteral("No Product"), .empty = true},
              .rows = QStringLiteral("products"),
              .fieldOrder = true,
              .cached = true});
}

void StockBalanceEnquiry_View::productsArrived(const JsonRows &rows)
{
    m_shownSearch = m_search;
    m_products->replace(rows);
    m_exporter->refresh();
    if (!m_searched) {
        m_searched = true;
        emit searchedChanged();
    }
    setState(StateName::normal);
}

void StockBalanceEnquiry_View::keptWithdrawn(const QString &)
{
    m_products->replace(JsonRows());
}

void StockBalanceEnquiry_View::setPrdt_code(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    emit prdt_codeChanged();
}

void StockBalanceEnquiry_View::searchButtonClickHandler()
{
    if (state() != StateName::normal)
        return;
    // Only the empty text is refused: blanks go to the server as typed.
    if (m_search.isEmpty()) {
        raise(Alert {QStringLiteral("Please enter Product Code/Name")});
        return;
    }
    send(kPath);
}
