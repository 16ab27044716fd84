/*
 * Runs a product search against the server and keeps its rows in a filterable grid that can be
 * exported. The constructor describes the request and ties the grid, its finder and the exporter
 * together. After that a typed or scanned text becomes m_search, searchButtonClickHandler sends
 * it, and productsArrived puts the reply into the grid. m_search follows the field, while
 * m_shownSearch belongs to the rows on show, so typing a new text does not rename an export of the
 * old rows. Both scanner buttons share one scanner, and m_scanInto remembers where the code goes.
 */
#include "StockBalanceEnquiry_View.h"

#include "Clock.h"
#include "ExportJobs.h"
#include "ExportNames.h"
#include "IdValue.h"
#include "Platform.h"
#include "TwoDecimals.h"

namespace {

// The endpoint is registered and sent under this one name, so the two uses must stay equal.
const QString kPath = QStringLiteral("stockBalanceEnquiry");

} // namespace

QList<ReplyTable::Known> StockBalanceEnquiry_View::knownFields()
{
    // The price goes through this writer; the balance has none, so it is not forced to two
    // decimals.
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

FindSetup StockBalanceEnquiry_View::findSetup()
{
    // Makes the function that reads one field of a row as sort text. QLatin1String keeps a pointer
    // and does not copy, so the name passed in must be a literal or otherwise outlive the finder.
    const auto field = [](const char *name) {
        return [key = QLatin1String(name)](const QJsonObject &row) {
            return IdValue::text(row.value(key));
        };
    };
    // The rows came from the server's search: this narrows them on the device. Every
    // value of a row is found (the grid's own texts).
    FindSetup find;
    find.fieldName = QStringLiteral("Filter");
    find.sorts = {{QStringLiteral("Code"), field("prdt_code")},
                  {QStringLiteral("Name"), field("prdt_desc")},
                  {QStringLiteral("Balance"), field("prdt_bal"), true},
                  {QStringLiteral("Price"), field("prdt_price"), true}};
    return find;
}

StockBalanceEnquiry_View::StockBalanceEnquiry_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_products(new ReplyTable(knownFields(), this, findSetup()))
    , m_exporter(new Exporter(
          {.label = QStringLiteral("Export CSV"),
           .mimeType = QStringLiteral("text/csv"),
           .fileName =
               [this] {
                   // Read again at each call, so the name follows the rows on show: a search for
                   // "A/4 box" on 3 January 2027 gives "stock-A_4_box-2027-01-03.csv".
                   return ExportNames::name(QStringLiteral("stock"), m_shownSearch,
                                            Platform::clock().today(), QStringLiteral("csv"));
               },
           .available = [this] { return m_products->finder()->count() > 0; },
           .prepare =
               [this] {
                   // The columns are read from the table when the export starts, since they can
                   // differ from one reply to the next.
                   QList<ExportJobs::CsvColumn> columns;
                   for (int c = 0; c < m_products->columns(); ++c)
                       columns.append(
                           {m_products->field(c), m_products->caption(c), m_products->numeric(c)});
                   // The rows go in unsorted, with the finder's order beside them; that order is
                   // what carries the filter and the sort into the file.
                   return ExportJobs::csv(columns, m_products->jsonRows(),
                                          ExportJobs::shownRows(*m_products->finder()));
               }},
          this))
{
    // Availability depends on the finder's count, so a filter that hides or brings back rows must
    // make the exporter announce itself again.
    connect(m_products->finder(), &RowFinder::shownChanged, m_exporter, &Exporter::refresh);
    setTitle(QStringLiteral("Stock Balance"));
    endpoint({.path = kPath,
              .fields =
                  [this] {
                      // A function rather than a fixed list, so that the text is the one in
                      // m_search when the request is built.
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
    // Set before the rows are replaced, because replacing them may make the finder signal and the
    // export's name be read.
    m_shownSearch = m_search;
    m_products->replace(rows);
    m_exporter->refresh();
    // The flag goes up once and is not lowered here, so later searches do not signal again.
    if (!m_searched) {
        m_searched = true;
        emit searchedChanged();
    }
    // searchButtonClickHandler refuses to send in other states, so this is what lets the next
    // search go.
    setState(StateName::normal);
}

void StockBalanceEnquiry_View::keptWithdrawn(const QString &)
{
    m_products->replace(JsonRows());
}

void StockBalanceEnquiry_View::setPrdt_code(const QString &text)
{
    // An unchanged text stops here, which keeps a field bound both ways from signalling in
    // circles.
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

void StockBalanceEnquiry_View::setScanInto(ScanInto into)
{
    if (m_scanInto == into)
        return;
    // The signal tells open from closed and not the target: going from Search to Filter changes
    // m_scanInto silently.
    const bool wasOpen = scannerOpen();
    m_scanInto = into;
    if (wasOpen != scannerOpen())
        emit scannerOpenChanged();
}

void StockBalanceEnquiry_View::scannerButtonClickHandler(const QString &into)
{
    if (state() != QLatin1String("normal") || !alive())
        return;
    // Whatever text is not "filter" opens the scanner for the product search.
    setScanInto(into == QLatin1String("filter") ? ScanInto::Filter : ScanInto::Search);
}

void StockBalanceEnquiry_View::scanDoneHandler(const QString &code)
{
    // The target is copied first because closing the scanner clears it. A code that comes when the
    // scanner is already closed finds Nothing and is dropped.
    const ScanInto into = m_scanInto;
    if (into == ScanInto::Nothing)
        return;
    setScanInto(ScanInto::Nothing);
    if (into == ScanInto::Filter) {
        m_products->finder()->setQuery(code);
        return;
    }
    // The code is the search: it goes out as read.
    setPrdt_code(code);
    // Takes the same path as the button, so an empty code raises the same alert, and a busy screen
    // keeps the code in the field without sending it.
    searchButtonClickHandler();
}

void StockBalanceEnquiry_View::scanCancelHandler()
{
    setScanInto(ScanInto::Nothing);
}

bool StockBalanceEnquiry_View::backKeyHandler()
{
    // The first back press closes the scanner and is used up by that; with the scanner closed the
    // key goes to the base screen.
    if (scannerOpen()) {
        setScanInto(ScanInto::Nothing);
        return true;
    }
    return Screen::backKeyHandler();
}
