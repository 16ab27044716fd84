/*
 * Drives the export screens and the CSV, PDF and file-name helpers through Qt Test, then checks
 * the files they write with outside readers: Python's csv module for CSV and pdftotext for PDF. A
 * typical screen test queues a canned server reply, opens or searches the screen, lets it settle,
 * saves through its exporter and compares the file read back with that reply. A fresh signed-in
 * fixture is built before each test and dropped after it, while the recording sharer and the
 * temporary folder belong to the test object and carry over between tests. The order matters:
 * replies are queued before the request that uses them, and a file is read only after the save has
 * reported its end.
 */
#include "CatalogueScreens.h"
#include "Clock.h"
#include "CsvWriter.h"
#include "DebtorAgeingDetail_View.h"
#include "EnquiryScreens.h"
#include "ExportJobs.h"
#include "ExportNames.h"
#include "Exporter.h"
#include "ModelLocator.h"
#include "Platform.h"
#include "ProductCatalogueList_View.h"
#include "ProductCataloguePricing_View.h"
#include "ShareData.h"
#include "Sharer.h"
#include "SignedInFixture.h"
#include "StockBalanceEnquiry_View.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Remembers what it was handed instead of opening it.
class RecordingSharer : public Sharer
{
public:
    // Reports success without touching the device, so a test can count the hand-overs and check
    // what each one carried.
    bool share(const QString &path, const QString &mimeType) override
    {
        shared.append({path, mimeType});
        return true;
    }
    // Path and MIME type of each hand-over, oldest first; init() empties it so that a count of 1
    // refers to the current test alone.
    QList<QPair<QString, QString>> shared;
};

// The file read back by Python's csv module, as a spreadsheet's import would: every row's
// cells. Empty when Python could not read it.
QList<QStringList> readCsv(const QString &path)
{
    QProcess python;
    // Strict mode makes malformed quoting an error instead of a guess. Opening with newline=''
    // keeps a CR LF inside a quoted cell intact, and utf-8-sig drops the byte-order mark so that
    // it does not stick to the first caption.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                  path});
    // Callers compare the row count before they index into the result, so a failed read ends the
    // test there and not in an out-of-range access.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    QList<QStringList> out;
    // The rows travel as a JSON array of arrays of strings, which keeps commas, quotes and line
    // breaks in cells unambiguous. Python's reader yields text for each cell, so figures are
    // compared as written: 1234 comes back as "1234".
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells.append(cell.toString());
        out.append(cells);
    }
    return out;
}

// Returns the PDF's text, or an empty string if pdftotext fails or takes over 30 seconds. The
// -layout option keeps text that is side by side on the page on one line, which the
// caption-and-price match in the pricing test needs; the final "-" sends the text to standard
// output.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// What an export writes, named and handed on, for each screen that has one.
class TestExport : public QObject
{
    Q_OBJECT

    // Saves and waits for the write to end; true when it was saved.
    static bool save(Exporter *exporter, const QString &path)
    {
        // The spy has to exist before the save starts. Its wait() runs the event loop and counts
        // only signals that arrive while it waits, so this helper depends on finished coming after
        // saveTo() has returned.
        QSignalSpy finished(exporter, &Exporter::finished);
        exporter->saveTo(QUrl::fromLocalFile(path));
        // A timeout gives false just as a refused save does; a test that expects a refusal must
        // also look at the exporter's failed() and message().
        if (!finished.wait(30000))
            return false;
        return finished.first().first().toBool();
    }

private slots:
    // Qt Test runs this before every test function and again for every data row, so each starts
    // with a new fixture and an empty share list.
    void init()
    {
        fx.reset(new SignedInFixture([](Navigator &nav) {
            EnquiryScreens::registerAll(nav);
            CatalogueScreens::registerAll(nav);
        }));
        QVERIFY(fx->started);
        // The ageing test looks for this company name in its PDF, so the two strings must stay the
        // same.
        ModelLocator::instance()->shareData()->setComp_name(
            QStringLiteral("Perisai Trading Sdn Bhd"));
        // The platform is given the address of a member of this object; cleanup() takes it back
        // before the fixture goes.
        Platform::setSharer(&sharer);
        sharer.shared.clear();
        QVERIFY(dir.isValid());
    }
    void cleanup()
    {
        Platform::setSharer(nullptr);
        fx.reset();
    }

    // Each row gives a cell's text, whether its column is numeric, and the exact bytes expected.
    // Two separate rules are at work: an apostrophe in front of text a spreadsheet might run as a
    // formula, and quotes around text that would otherwise break or blur the cell.
    void csvFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << "Hammer" << false << QByteArray("Hammer");
        QTest::newRow("comma") << "Nails, 2in" << false << QByteArray("\"Nails, 2in\"");
        QTest::newRow("quote") << "16\" ruler" << false << QByteArray("\"16\"\" ruler\"");
        QTest::newRow("newline") << "two\nlines" << false << QByteArray("\"two\nlines\"");
        QTest::newRow("carriage return") << "a\rb" << false << QByteArray("\"a\rb\"");
        // Both rules apply here: the leading = gets an apostrophe, then the inner quotes are
        // doubled and the whole cell, apostrophe included, is wrapped in quotes.
        QTest::newRow("formula =")
            << "=HYPERLINK(\"x\")" << false << QByteArray("\"'=HYPERLINK(\"\"x\"\")\"");
        // The apostrophe alone does not call for quotes, so the guarded text is written bare.
        QTest::newRow("formula +") << "+1+2" << false << QByteArray("'+1+2");
        QTest::newRow("formula -") << "-2+3" << false << QByteArray("'-2+3");
        QTest::newRow("formula @") << "@SUM(A1)" << false << QByteArray("'@SUM(A1)");
        QTest::newRow("tab first") << "\tx" << false << QByteArray("'\tx");
        // A real number in a numeric column keeps its minus sign unguarded, whereas "-2+3" in a
        // text column above gets the apostrophe. Guarding it would turn the figure into text for a
        // spreadsheet.
        QTest::newRow("negative number") << "-3.5" << true << QByteArray("-3.5");
        QTest::newRow("number with exponent") << "1e3" << true << QByteArray("1e3");
        // The numeric flag does not switch off quoting: the grouping comma would otherwise split
        // this figure into two cells.
        QTest::newRow("grouped figure is text") << "1,234.50" << true << QByteArray("\"1,234.50\"");
        QTest::newRow("inf is text") << "inf" << true << QByteArray("inf");
        QTest::newRow("nan is text") << "nan" << true << QByteArray("nan");
        // The numeric flag exempts only what reads as a number, so a formula in a numeric column
        // is still guarded.
        QTest::newRow("formula in a number column") << "=1+1" << true << QByteArray("'=1+1");
        // Quotes mark the outer blanks as part of the cell, since some readers trim unquoted ones.
        QTest::newRow("blank around") << " pad " << false << QByteArray("\" pad \"");
        QTest::newRow("non-ASCII") << "Café Ü" << false << QByteArray("Caf\xC3\xA9 \xC3\x9C");
    }
    void csvFields()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(QByteArray, written);
        QCOMPARE(CsvWriter::field(text, numeric), written);
    }

    // Every awkward cell comes back from a real CSV reader as it went in (formulas with
    // their guard), with a byte-order mark first and CR LF line ends.
    void csvReadsBackCellForCell()
    {
        // One cell for each hazard: separator, quote, line break, formula, non-ASCII text and a
        // null string, which has to come back as an empty cell.
        const QStringList cells {QStringLiteral("a,b"),          QStringLiteral("say \"hi\""),
                                 QStringLiteral("two\r\nlines"), QStringLiteral("=1+1"),
                                 QStringLiteral("Café"),         QString()};
        const QString path = dir.filePath(QStringLiteral("cells.csv"));
        QString error;
        // The second column is declared numeric and filled with multiples of -1.25, so row 3 gives
        // -3.75. This shows that negative figures pass through the file without the formula guard.
        QVERIFY(CsvWriter::writeFile(
            path, {{QStringLiteral("Text"), false}, {QStringLiteral("Amount"), true}},
            int(cells.size()),
            [&](int row, int column) {
                return column == 0 ? cells.at(row) : QString::number(row * -1.25);
            },
            {}, &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Checked on the raw bytes because readCsv() strips the mark and the line ends, so its
        // result could not show them.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                                 "Text,Amount\r\n"));
        const QList<QStringList> rows = readCsv(path);
        QCOMPARE(rows.size(), cells.size() + 1);
        for (int r = 0; r < cells.size(); ++r) {
            // Only "=1+1" is expected to change, to "'=1+1". Row r of the input is row r + 1 of
            // the file, after the captions.
            const QString expected =
                cells.at(r).startsWith(u'=') ? QLatin1Char('\'') + cells.at(r) : cells.at(r);
            QCOMPARE(rows.at(r + 1), (QStringList {expected, QString::number(r * -1.25)}));
        }
    }

    // The parts are joined with hyphens as kind, subject and ISO date, followed by the extension.
    // The rows below show which parts may drop out and how a subject is made fit for a file name.
    void fileNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("name");
        QTest::newRow("ageing") << "ageing"
                                << "D100" << QDate(2027, 1, 31) << "pdf"
                                << "ageing-D100-2027-01-31.pdf";
        // An empty subject takes its hyphen with it, so no double hyphen is left.
        QTest::newRow("no subject") << "products"
                                    << "" << QDate(2027, 1, 3) << "csv"
                                    << "products-2027-01-03.csv";
        // The leading dots and slashes vanish and the inner slash becomes an underscore, so
        // "../../etc/passwd" ends as "etc_passwd" and the name cannot climb out of the chosen
        // folder.
        QTest::newRow("path in the subject") << "stock"
                                             << "../../etc/passwd" << QDate(2027, 1, 3) << "csv"
                                             << "stock-etc_passwd-2027-01-03.csv";
        // A run of unsuitable characters becomes a single underscore: the blank and the middle dot
        // before the x give one, not two.
        QTest::newRow("blanks and slashes") << "pricing"
                                            << "HW 10/01 ·x" << QDate(2027, 2, 28) << "pdf"
                                            << "pricing-HW_10_01_x-2027-02-28.pdf";
        QTest::newRow("hidden file") << "stock"
                                     << ".profile" << QDate(2028, 2, 29) << "csv"
                                     << "stock-profile-2028-02-29.csv";
        // A default QDate is invalid, and the date is then left out together with its hyphen.
        QTest::newRow("no date") << "ageing"
                                 << "D1" << QDate() << "pdf"
                                 << "ageing-D1.pdf";
    }
    void fileNames()
    {
        QFETCH(QString, kind);
        QFETCH(QString, subject);
        QFETCH(QDate, date);
        QFETCH(QString, extension);
        QFETCH(QString, name);
        QCOMPARE(ExportNames::name(kind, subject, date, extension), name);
    }

    // The stock grid's rows in the server's column order with its captions, the values as
    // the server sent them (no grouping, no rounding), handed to the device once saved.
    void stockGridExportsWhatTheServerSent()
    {
        auto *s = fx->open<StockBalanceEnquiry_View>(QStringLiteral("StockBalanceEnquiry_View"));
        QVERIFY(s);
        // Nothing has been searched for yet, so there are no rows to export.
        QVERIFY(!s->exporter()->available());
        // The first price is a JSON number and the second a JSON string with three decimals; both
        // must reach the file digit for digit. The second description begins with = to bring the
        // formula guard into play on a real grid.
        fx->server.queueText(R"({"code":200,"products":[
            {"prdt_code":"HW-1001","prdt_desc":"Claw Hammer, 16oz","prdt_uom":"PCS","prdt_bal":1234,"prdt_price":6480.5},
            {"prdt_code":"HW-1002","prdt_desc":"=cmd|' /C calc'!A0","prdt_uom":"PCS","prdt_bal":-3,"prdt_price":"12.345"}]})");
        s->setPrdt_code(QStringLiteral("HW 10"));
        s->searchButtonClickHandler();
        QVERIFY(SignedInFixture::settle(s));
        // Taken after the search has settled, so that the search's own request is included and any
        // later rise would come from the export.
        const int requests = fx->server.count();
        QVERIFY(s->exporter()->available());
        // The searched code "HW 10" becomes "HW_10" in the name. The date comes from the platform
        // clock, so the expectation is built from that same clock and not from the system date.
        QCOMPARE(s->exporter()->fileName(),
                 QStringLiteral("stock-HW_10-%1.csv")
                     .arg(Platform::clock().today().toString(QStringLiteral("yyyy-MM-dd"))));

        const QString path = dir.filePath(s->exporter()->fileName());
        QVERIFY(save(s->exporter(), path));
        const QList<QStringList> rows = readCsv(path);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), (QStringList {"Code", "Description", "Unit", "Balance", "Price"}));
        QCOMPARE(rows.at(1),
                 (QStringList {"HW-1001", "Claw Hammer, 16oz", "PCS", "1234", "6480.5"}));
        // The description gains its apostrophe, while the balance of -3 does not because it is a
        // number in a numeric column.
        QCOMPARE(rows.at(2),
                 (QStringList {"HW-1002", "'=cmd|' /C calc'!A0", "PCS", "-3", "12.345"}));
        QCOMPARE(s->exporter()->message(), QStringLiteral("Saved ") + s->exporter()->fileName());
        QVERIFY(!s->exporter()->failed());
        QCOMPARE(sharer.shared.size(), 1);
        QCOMPARE(sharer.shared.first().first, path);
        QCOMPARE(sharer.shared.first().second, QStringLiteral("text/csv"));
        // Exporting asks the server nothing.
        QCOMPARE(fx->server.count(), requests);
    }

    // The rows the grid's Filter and sort leave, in their order: what the user sees.
    void stockGridExportsTheRowsShown()
    {
        auto *s = fx->open<StockBalanceEnquiry_View>(QStringLiteral("StockBalanceEnquiry_View"));
        QVERIFY(s);
        fx->server.queueText(R"({"code":200,"products":[
            {"prdt_code":"HW-1","prdt_desc":"Hammer","prdt_bal":1},
            {"prdt_code":"HW-2","prdt_desc":"Drill","prdt_bal":2},
            {"prdt_code":"HW-3","prdt_desc":"Hammer drill","prdt_bal":3}]})");
        s->setPrdt_code(QStringLiteral("HW"));
        s->searchButtonClickHandler();
        QVERIFY(SignedInFixture::settle(s));
        // The query ignores case: "hammer" keeps HW-1 and HW-3 and drops HW-2, whose description
        // is just "Drill". The count is polled, so the save starts only once the filter has taken
        // effect.
        RowFinder *finder = s->product_list()->finder();
        finder->setQuery(QStringLiteral("hammer"));
        QTRY_COMPARE(finder->count(), 2);
        const QString path = dir.filePath(QStringLiteral("shown.csv"));
        QVERIFY(save(s->exporter(), path));
        const QList<QStringList> rows = readCsv(path);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).first(), QStringLiteral("HW-1"));
        QCOMPARE(rows.at(2).first(), QStringLiteral("HW-3"));
        // With every row filtered out, export is unavailable even though the search result itself
        // still holds three products.
        finder->setQuery(QStringLiteral("nothing like it"));
        QTRY_COMPARE(finder->count(), 0);
        QVERIFY(!s->exporter()->available());
    }

    void productListExportsTheGridsColumns()
    {
        // Queued before the screen is opened because this list loads by itself on opening, unlike
        // the stock enquiry, which waits for a search.
        fx->server.queueText(R"({"code":200,"catalogues":[
            {"prdt_code":"P-1","prdt_desc":"Safety Helmet","prdt_group":"Safety","prdt_brand":"Perisai",
             "prdt_model":"H1","prdt_category":"Head","prdt_price":19801.75,"prdt_picture":"Y"}]})");
        auto *s = fx->open<ProductCatalogueList_View>(QStringLiteral("ProductCatalogueList_View"));
        QVERIFY(s);
        QVERIFY(SignedInFixture::settle(s));
        QVERIFY(s->exporter()->available());
        const QString path = dir.filePath(s->exporter()->fileName());
        QVERIFY(path.endsWith(QStringLiteral(".csv")));
        QVERIFY(save(s->exporter(), path));
        const QList<QStringList> rows = readCsv(path);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(
            rows.at(0),
            (QStringList {"Code", "Description", "Group", "Brand", "Model", "Category", "Price"}));
        // The reply's prdt_picture flag has no column in the file, and the price keeps the
        // server's plain digits with no grouping.
        QCOMPARE(
            rows.at(1),
            (QStringList {"P-1", "Safety Helmet", "Safety", "Perisai", "H1", "Head", "19801.75"}));
    }

    // The ageing statement read back from the PDF: the company, the debtor, the range,
    // every bucket with its figure, the total and the time it was made.
    void ageingStatementHoldsEveryFigure()
    {
        // The statement's figures are formatted for reading, so a fixed locale is needed to get
        // "5,000.00" whatever machine runs the test. It is set before the screen opens and put
        // back to the C locale at the end.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // The seven buckets add up to the total: 5000 + 1200.5 + 0 - 250.25 + 3000 + 851.5 + 10000
        // = 19801.75. A zero and a negative bucket are included to show that neither is left out.
        fx->server.queueText(R"({"code":200,"balances":[{"total_outstanding":19801.75,
            "month0":5000,"month1":1200.5,"month2":0,"month3":-250.25,"month4":3000,
            "month5":851.5,"month6":10000}]})");
        auto *s = fx->open<DebtorAgeingDetail_View>(QStringLiteral("DebtorAgeingDetail_View"),
                                                    {{"dbtr_no", "D100"},
                                                     {"dbtr_name", "Example Trading"},
                                                     {"date_from", "2024-01-01"},
                                                     {"date_to", "2024-03-15"},
                                                     {"acct_no", "101"}});
        QVERIFY(s);
        QVERIFY(!s->exporter()->available());
        QVERIFY(SignedInFixture::settle(s));
        QVERIFY(s->exporter()->available());
        // The name carries the end of the statement's range, 2024-03-15, and not the day of the
        // export.
        QCOMPARE(s->exporter()->fileName(), QStringLiteral("ageing-D100-2024-03-15.pdf"));
        const QString path = dir.filePath(s->exporter()->fileName());
        QVERIFY(save(s->exporter(), path));
        const QString text = pdfText(path);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        // Bucket captions count back from the month of date_to: month0 is Mar 2024, month3 crosses
        // the year end to Dec 2023, and month6 is Sep 2023 and gathers everything older.
        const QStringList expected {"Debtor ageing statement",
                                    "Perisai Trading Sdn Bhd",
                                    "Example Trading (D100)",
                                    "2024-01-01 to 2024-03-15",
                                    "Mar 2024",
                                    "5,000.00",
                                    "Feb 2024",
                                    "1,200.50",
                                    "Jan 2024",
                                    "0.00",
                                    "Dec 2023",
                                    "-250.25",
                                    "Nov 2023",
                                    "3,000.00",
                                    "Oct 2023",
                                    "851.50",
                                    "Sep 2023 and Older",
                                    "10,000.00",
                                    "Total outstanding",
                                    "19,801.75",
                                    ExportJobs::madeOn(Platform::clock().nowMs())};
        // Each piece is looked for on its own, so spacing and order on the page are free to
        // change; a failure prints the whole text for comparison.
        for (const QString &piece : expected)
            QVERIFY2(text.contains(piece),
                     qPrintable(piece + QStringLiteral(" is not in:\n") + text));
        QCOMPARE(sharer.shared.size(), 1);
        QCOMPARE(sharer.shared.first().second, QStringLiteral("application/pdf"));
        QLocale::setDefault(QLocale::c());
    }

    void pricingListHoldsEveryLevel()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fx->server.queueText(R"({"code":200,"pricing":[{"prdt_uom":"BOX","prdt_price":99.95,
            "prdt_price_A":90,"prdt_price_B":85.5,"prdt_price_C":80,"prdt_price_D":75.25,
            "prdt_price_E":70,"prdt_bal":42}]})");
        auto *s = fx->open<ProductCataloguePricing_View>(
            QStringLiteral("ProductCataloguePricing_View"), {{"prdt_code", "HW-1001"}});
        QVERIFY(s);
        QVERIFY(SignedInFixture::settle(s));
        // Only the start is compared; the rest of the name is not checked here.
        QVERIFY(s->exporter()->fileName().startsWith(QStringLiteral("pricing-HW-1001-")));
        const QString path = dir.filePath(s->exporter()->fileName());
        QVERIFY(save(s->exporter(), path));
        const QString text = pdfText(path);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        // Each level as the screen shows it (price F missing reads 0.00).
        for (const QVariant &v : ProductCataloguePricing_View::values(s->rows()->rowAt(0))) {
            // The expected captions and values come from the screen's own values() for the row, so
            // the PDF is held to what the screen shows and not to a second copy of the formatting.
            const QVariantMap tile = v.toMap();
            const QString caption = tile.value("caption").toString();
            const QString value = tile.value("value").toString();
            // The caption must be followed by its value at the end of a line, which ties each
            // price to its own level. Multiline mode lets $ match at every line end, and escaping
            // keeps characters such as the point in 99.95 literal.
            const QRegularExpression line(QRegularExpression::escape(caption) +
                                              QStringLiteral("\\s+") +
                                              QRegularExpression::escape(value) + u'$',
                                          QRegularExpression::MultilineOption);
            QVERIFY2(line.match(text).hasMatch(),
                     qPrintable(caption + " " + value + " in\n" + text));
        }
        QVERIFY(text.contains(QStringLiteral("Price list")));
        QVERIFY(text.contains(QStringLiteral("Product: HW-1001")));
        QVERIFY(text.contains(QStringLiteral("Unit: BOX")));
        QLocale::setDefault(QLocale::c());
    }

    // The country decides the page and not the language: French in Canada gets Letter, while
    // English in the United Kingdom gets A4.
    void letterWhereTheLocaleUsesIt_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("page");
        QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates)
                            << int(QPageSize::Letter);
        QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada)
                                << int(QPageSize::Letter);
        QTest::newRow("Malaysia") << QLocale(QLocale::Malay, QLocale::Malaysia)
                                  << int(QPageSize::A4);
        QTest::newRow("UK") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                            << int(QPageSize::A4);
    }
    void letterWhereTheLocaleUsesIt()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, page);
        QCOMPARE(int(StatementPdf::pageSizeFor(locale)), page);
    }

    // A folder that cannot take the file: the exporter says so, keeps nothing half written,
    // and hands nothing on.
    void refusedSaveSaysSo()
    {
        auto *s = fx->open<StockBalanceEnquiry_View>(QStringLiteral("StockBalanceEnquiry_View"));
        fx->server.queueText(R"({"code":200,"products":[{"prdt_code":"A","prdt_bal":1}]})");
        s->setPrdt_code(QStringLiteral("A"));
        s->searchButtonClickHandler();
        QVERIFY(SignedInFixture::settle(s));
        // A regular file where the folder should be refuses even root.
        const QString notAFolder = dir.filePath(QStringLiteral("plain-file"));
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // save() is false after a timeout too, so the checks that follow confirm that the exporter
        // itself reported a failure.
        QVERIFY(!save(s->exporter(), notAFolder + QStringLiteral("/stock.csv")));
        QVERIFY(s->exporter()->failed());
        // The message names the file without its folder. The reason after the colon is left
        // unchecked, so only the start is compared.
        QVERIFY2(s->exporter()->message().startsWith(QStringLiteral("Could not save stock.csv: ")),
                 qPrintable(s->exporter()->message()));
        QVERIFY(sharer.shared.isEmpty());
    }

    // A write that goes on past a moment says how far it is; one that is quick says only
    // that it is saved.
    void longWriteShowsHowFarItIs()
    {
        // Starts with no permits, so the write stops at acquire() until the test lets it go. It is
        // declared before the exporter and so destroyed after it, which keeps the reference held
        // by the write function valid.
        QSemaphore release;
        Exporter exporter({.label = QStringLiteral("Export CSV"),
                           .mimeType = QStringLiteral("text/csv"),
                           .fileName = [] { return QStringLiteral("rows.csv"); },
                           .available = [] { return true; },
                           .prepare =
                               [&release] {
                                   // prepare hands back the function that does the writing. That
                                   // function has to run off the test's thread: it blocks on the
                                   // semaphore while the test keeps polling the message.
                                   return [&release](const QString &path, Exporter::Tally &tally,
                                                     QString *error) {
                                       // Reports 40000 of 100000 rows and then stalls, which holds
                                       // the progress at a known figure; the file really written
                                       // afterwards has a single row.
                                       tally.total = 100000;
                                       tally.done = 40000;
                                       release.acquire();
                                       return CsvWriter::writeFile(
                                           path, {{QStringLiteral("n"), true}}, 1,
                                           [](int, int) { return QStringLiteral("1"); }, {}, error);
                                   };
                               }});
        QSignalSpy finished(&exporter, &Exporter::finished);
        exporter.saveTo(QUrl::fromLocalFile(dir.filePath(QStringLiteral("rows.csv"))));
        QVERIFY(exporter.busy());
        // The job's own available callback still returns true, so being busy is what makes the
        // exporter unavailable.
        QVERIFY(!exporter.available());
        // No progress is shown at the start; it appears only once the write has gone on for a
        // while, so a quick save does not flash a message.
        QVERIFY(exporter.message().isEmpty());
        const QString progress = QStringLiteral("Writing %1 of %2 rows…")
                                     .arg(QLocale().toString(40000), QLocale().toString(100000));
        // Polling runs the event loop, which lets the exporter update its message while the write
        // is still held.
        QTRY_COMPARE_WITH_TIMEOUT(exporter.message(), progress, 10000);
        // Must come before the wait below, since finished cannot arrive while the write is
        // blocked.
        release.release();
        QVERIFY(finished.wait(10000));
        QCOMPARE(exporter.message(), QStringLiteral("Saved rows.csv"));
        QVERIFY(!exporter.busy());
    }

private:
    // Rebuilt by init() and released by cleanup(), so no screen or queued reply carries over to
    // the next test.
    std::unique_ptr<SignedInFixture> fx;
    RecordingSharer sharer;
    // One folder for the whole run, deleted with its contents when the test object is destroyed.
    QTemporaryDir dir;
};

// Supplies main() with the application object and event loop that the screens and signal waits
// need. The moc include after it is required because a Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
