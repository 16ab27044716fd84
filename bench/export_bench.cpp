// Export costs: a stock reply of 100 000 rows written as CSV to a file (split as the
// screen splits it, each row read from the reply's bytes as the job reads it), and a
// one-page statement written as PDF.
#include "ExportJobs.h"
#include "JsonRows.h"
#include "StatementPdf.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QByteArray stockReply(int rows)
{
    QByteArray body = R"({"code":200,"products":[)";
    for (int i = 0; i < rows; ++i) {
        if (i > 0)
            body += ',';
        body +=
            QStringLiteral(R"({"prdt_code":"HW-%1","prdt_desc":"Cordless drill, 18V \"pro\" %1",)"
                           R"("prdt_name2":"","prdt_group":"Power tools","prdt_uom":"PCS",)"
                           R"("prdt_bal":%2,"prdt_price":%3})")
                .arg(i)
                .arg(i % 997 - 40)
                .arg(i * 0.37, 0, 'f', 2)
                .toUtf8();
    }
    body += "]}";
    body.reserve(body.size() + JsonRows::kReadAhead);
    return body;
}

void BM_CsvExport(benchmark::State &state)
{
    const int rows = int(state.range(0));
    QJsonObject head;
    JsonRows split;
    if (!JsonRows::splitReply(stockReply(rows), QStringLiteral("products"), &head, &split)) {
        state.SkipWithError("the reply did not split");
        return;
    }
    const QList<ExportJobs::CsvColumn> columns {
        {"prdt_code", "Code", false},        {"prdt_desc", "Description", false},
        {"prdt_name2", "Other name", false}, {"prdt_group", "Group", false},
        {"prdt_uom", "Unit", false},         {"prdt_bal", "Balance", true},
        {"prdt_price", "Price", true}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stock.csv"));
    QList<int> order(rows);
    for (int i = 0; i < rows; ++i)
        order[i] = i;
    for (auto _ : state) {
        const Exporter::Job job = ExportJobs::csv(columns, split, order);
        Exporter::Tally tally;
        QString error;
        if (!job(path, tally, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_PdfStatement(benchmark::State &state)
{
    Statement s;
    s.title = QStringLiteral("Debtor ageing statement");
    s.company = QStringLiteral("Perisai Trading Sdn Bhd");
    s.lines = {{QStringLiteral("Debtor"), QStringLiteral("Example Trading (D100)")},
               {QStringLiteral("Period"), QStringLiteral("2027-01-01 to 2027-01-31")}};
    Statement::Table table;
    for (const char *month : {"Jan 2027", "Dec 2026", "Nov 2026", "Oct 2026", "Sep 2026",
                              "Aug 2026", "Jul 2026 and Older"})
        table.rows.append({QString::fromLatin1(month), QStringLiteral("12,345.67")});
    table.total = {QStringLiteral("Total outstanding"), QStringLiteral("86,419.69")};
    s.tables = {table};
    s.madeOn = QStringLiteral("Made on Sun 3 Jan 2027, 10:42");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ageing.pdf"));
    for (auto _ : state) {
        QString error;
        if (!StatementPdf::write(path, s, QPageSize::A4, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_CsvExport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfStatement)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Fonts for the PDF come through the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
namespace {
void BM_RowsOnly(benchmark::State &state)
{
    QJsonObject head;
    JsonRows split;
    JsonRows::splitReply(stockReply(100000), QStringLiteral("products"), &head, &split);
    for (auto _ : state) {
        qsizetype n = 0;
        for (qsizetype i = 0; i < split.size(); ++i)
            n += split.at(i).size();
        benchmark::DoNotOptimize(n);
    }
}
} // namespace
BENCHMARK(BM_RowsOnly)->Unit(benchmark::kMillisecond);
