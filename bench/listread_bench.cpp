// A list reply's body read as the request reads it, and the rows a first frame reads
// (the first 20), for the lists the first-frame benchmarks show:
//  - BM_ListRead/<list>/qt: Qt's JSON reader alone, the whole body at once;
//  - BM_ListRead/<list>/split: JsonRows::splitReply(), with the body as the request holds
//    it (its room for the reader's read-ahead after it): simdjson checks it and finds the
//    rows, Qt's reader reads the head and each row that is read.

#include "JsonRows.h"
#include "ListBench.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kRowsRead = 20;

struct List
{
    const char *field;
    JsonRows::FieldOrder order;
    QByteArray (*reply)(int rows);
};

const List kLists[] = {
    {"wf_list", JsonRows::FieldOrder::Dropped, ListBench::workflowReply},
    {"catalogues", JsonRows::FieldOrder::Dropped, ListBench::catalogueReply},
    {"products", JsonRows::FieldOrder::Kept, ListBench::stockReply},
};

// The body as the request holds it once it has all come.
QByteArray asReceived(const QByteArray &body)
{
    QByteArray held;
    held.reserve(body.size() + JsonRows::kReadAhead);
    held.append(body);
    return held;
}

void BM_ListRead(benchmark::State &state, const List &list, int rows, bool split)
{
    const QByteArray body = asReceived(list.reply(rows));
    const QString field = QString::fromLatin1(list.field);
    qsizetype read = 0;
    for (auto _ : state) {
        if (split) {
            QJsonObject head;
            JsonRows found;
            if (!JsonRows::splitReply(body, field, &head, &found, list.order)) {
                state.SkipWithError("refused");
                return;
            }
            for (int i = 0; i < kRowsRead; ++i)
                read += found.at(i).size();
        } else {
            const QJsonObject reply = QJsonDocument::fromJson(body).object();
            const QJsonArray found = reply.value(field).toArray();
            for (int i = 0; i < kRowsRead; ++i)
                read += found.at(i).toObject().size();
        }
    }
    if (read == 0)
        state.SkipWithError("no rows read");
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
    state.counters["rows"] = rows;
}

void registerAll()
{
    for (const List &list : kLists) {
        for (const int rows : {10000, 100000}) {
            if (rows > 10000 && list.order == JsonRows::FieldOrder::Kept)
                continue;
            for (const bool split : {false, true}) {
                const std::string name = std::string("BM_ListRead/") + list.field + '/' +
                    std::to_string(rows) + (split ? "/split" : "/qt");
                benchmark::RegisterBenchmark(name.c_str(), BM_ListRead, list, rows, split)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
