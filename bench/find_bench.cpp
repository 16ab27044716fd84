// The search, sort and chips of a list (RowFinder over its RowModel) against a bare
// QSortFilterProxyModel over the same RowModel, in one run, at 1 000, 10 000, 100 000 and
// 1 000 000 workflow rows:
//
// - BM_FindKeystroke/<rows>/<step>/<finder|proxy>: one more character typed, to the rows
//   worked out (step 0: the first letter, every row matching; 1: one more letter of a
//   document's number, narrowing; 2: a letter deleted, widening again);
// - BM_FindKeystrokeToFrame/<rows>/<step>: the same on the workflow list's face, from the
//   keystroke to the first frame on the screen that shows the rows found;
// - BM_FindSort/<rows>/<finder|proxy>: "Title ascending" chosen from "As sent";
// - BM_FindIndex/<rows>: the rows read into the index once they arrive (on a worker for
//   a long list), with the index's size.
//
// The proxy filters one role (the title) by a fixed string, case-blind; it folds no
// accent and knows no words. It reads a row from the model for every row it filters and
// two for every comparison it sorts by.

#include "BenchSupport.h"
#include "ListBench.h"
#include "RowFinder.h"
#include "WFList_View.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>

#include <QSortFilterProxyModel>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>

namespace {

QQmlEngine *g_engine = nullptr;

// The rows of one size, read once and kept for every benchmark of that size.
const JsonRows &rowsOf(int count)
{
    static std::map<int, JsonRows> kept;
    auto it = kept.find(count);
    if (it == kept.end()) {
        // Only one size is held at a time: a million rows' body is 300 MB.
        kept.clear();
        QJsonObject head;
        JsonRows rows;
        JsonRows::splitReply(ListBench::workflowReply(count), QStringLiteral("wf_list"), &head,
                             &rows);
        it = kept.emplace(count, rows).first;
    }
    return it->second;
}

// Before and after the keystroke, by step. Titles run "Purchase Order PO-100000" upwards.
struct Step
{
    const char *before;
    const char *after;
};
constexpr Step kSteps[] = {{"", "p"}, {"order po-1000", "order po-10004"}, {"po-10004", "po-1000"}};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

int titleRole(const RowModel &model)
{
    return model.roleNames().key("doc_title");
}

void BM_FindKeystroke(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Step step = kSteps[state.range(1)];
    const bool proxy = state.range(2) == 1;
    RowModel model(WFList_View::rowRoles());
    model.replace(rowsOf(count));
    RowFinder finder(&model, WFList_View::findSetup());
    finder.waitForIndex();
    QSortFilterProxyModel bare;
    bare.setSourceModel(&model);
    bare.setFilterRole(titleRole(model));
    bare.setFilterCaseSensitivity(Qt::CaseInsensitive);
    int shown = 0;
    for (auto _ : state) {
        if (proxy) {
            bare.setFilterFixedString(QString::fromUtf8(step.before));
            const auto start = std::chrono::steady_clock::now();
            bare.setFilterFixedString(QString::fromUtf8(step.after));
            shown = bare.rowCount();
            state.SetIterationTime(msSince(start) / 1000);
        } else {
            finder.setQuery(QString::fromUtf8(step.before));
            finder.waitForMatch();
            const auto start = std::chrono::steady_clock::now();
            finder.setQuery(QString::fromUtf8(step.after));
            // A million rows are searched on a worker: the time is to its rows.
            finder.waitForMatch();
            shown = finder.rowCount();
            state.SetIterationTime(msSince(start) / 1000);
        }
    }
    state.counters["rows"] = count;
    state.counters["shown"] = shown;
    state.SetLabel(proxy ? "QSortFilterProxyModel" : "RowFinder");
}

void BM_FindSort(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool proxy = state.range(1) == 1;
    RowModel model(WFList_View::rowRoles());
    model.replace(rowsOf(count));
    RowFinder finder(&model, WFList_View::findSetup());
    finder.waitForIndex();
    QSortFilterProxyModel bare;
    bare.setSourceModel(&model);
    bare.setSortRole(titleRole(model));
    bare.setSortCaseSensitivity(Qt::CaseInsensitive);
    for (auto _ : state) {
        if (proxy) {
            bare.sort(-1);
            const auto start = std::chrono::steady_clock::now();
            bare.sort(0, Qt::AscendingOrder);
            state.SetIterationTime(msSince(start) / 1000);
        } else {
            finder.setSortChoice(0);
            const auto start = std::chrono::steady_clock::now();
            finder.setSortChoice(1);
            state.SetIterationTime(msSince(start) / 1000);
        }
    }
    state.counters["rows"] = count;
    state.SetLabel(proxy ? "QSortFilterProxyModel" : "RowFinder");
}

void BM_FindIndex(benchmark::State &state)
{
    const int count = int(state.range(0));
    const JsonRows &rows = rowsOf(count);
    RowModel model(WFList_View::rowRoles());
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        model.replace(rows);
        RowFinder finder(&model, WFList_View::findSetup());
        finder.waitForIndex();
        state.SetIterationTime(msSince(start) / 1000);
        bytes = finder.indexBytes();
    }
    state.counters["rows"] = count;
    state.counters["index_MB"] = double(bytes) / (1024 * 1024);
}

void BM_FindKeystrokeToFrame(benchmark::State &state)
{
    const int count = int(state.range(0));
    const Step step = kSteps[state.range(1)];
    QQmlComponent component(
        g_engine, QUrl(QStringLiteral("qrc:/qt/qml/Revez/Approvals/Views/WFList_View.qml")));
    ListBench::Stage stage;
    QString failure;
    if (!stage.make(component, std::make_unique<WFList_View>(&stage.navigator, QVariant()),
                    QSize(540, 960), QStringLiteral("LstWf"), &failure)) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    auto &list = static_cast<ListScreen &>(*stage.logic);
    ListBench::toListScreen(list, QJsonObject {{QStringLiteral("code"), 200}}, rowsOf(count));
    list.finder()->waitForIndex();
    ListBench::frameBegunAfter(*stage.window);
    double worst = 0;
    // The longest wait between two frames on the screen from the keystroke to its rows:
    // frames are asked for all along, so a long one is the interface's thread held up.
    double longestFrame = 0;
    std::atomic<std::int64_t> lastSwap {0};
    std::atomic<std::int64_t> gap {0};
    QObject::connect(
        stage.window, &QQuickWindow::frameSwapped, stage.window,
        [&] {
            const std::int64_t now = bench::nowNs();
            const std::int64_t before = lastSwap.exchange(now);
            if (before > 0 && now - before > gap)
                gap = now - before;
        },
        Qt::DirectConnection);
    for (auto _ : state) {
        list.finder()->setQuery(QString::fromUtf8(step.before));
        list.finder()->waitForMatch();
        ListBench::frameBegunAfter(*stage.window);
        // Searched on a worker (a million rows), frames go on meanwhile: the time is to
        // the first frame begun once its rows are in (at most a frame late).
        std::int64_t done = 0;
        const auto watch = QObject::connect(list.finder(), &RowFinder::indexingChanged, [&] {
            if (!list.finder()->indexing())
                done = bench::nowNs();
        });
        const std::int64_t start = bench::nowNs();
        lastSwap = start;
        gap = 0;
        list.finder()->setQuery(QString::fromUtf8(step.after));
        if (!list.finder()->indexing())
            done = start;
        std::int64_t shown = ListBench::frameBegunAfter(*stage.window, start);
        while (shown && done == 0)
            shown = ListBench::frameBegunAfter(*stage.window, shown);
        if (shown && done > start)
            shown = ListBench::frameBegunAfter(*stage.window, done);
        QObject::disconnect(watch);
        if (!shown) {
            state.SkipWithError("no frame after the keystroke");
            return;
        }
        const double ms = double(shown - start) / 1e6;
        worst = std::max(worst, ms);
        longestFrame = std::max(longestFrame, double(gap.load()) / 1e6);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["rows"] = count;
    state.counters["shown"] = list.finder()->count();
    state.counters["worst_ms"] = worst;
    state.counters["longest_frame_ms"] = longestFrame;
}

void sizes(benchmark::internal::Benchmark *b, bool withProxy, int steps)
{
    for (const int rows : {1000, 10000, 100000, 1000000}) {
        for (int s = 0; s < steps; ++s) {
            for (int p = 0; p <= (withProxy ? 1 : 0); ++p) {
                if (steps > 1)
                    b->Args(withProxy ? std::vector<int64_t> {rows, s, p}
                                      : std::vector<int64_t> {rows, s});
                else
                    b->Args(withProxy ? std::vector<int64_t> {rows, p}
                                      : std::vector<int64_t> {rows});
            }
        }
    }
}

} // namespace

BENCHMARK(BM_FindKeystroke)
    ->Apply([](benchmark::internal::Benchmark *b) { sizes(b, true, 3); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);
BENCHMARK(BM_FindKeystrokeToFrame)
    ->Apply([](benchmark::internal::Benchmark *b) { sizes(b, false, 3); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
// The proxy's sort reads two rows a comparison: a million rows would take minutes.
BENCHMARK(BM_FindSort)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);
BENCHMARK(BM_FindIndex)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

int main(int argc, char **argv)
{
    ListBench::QuickApp app(argc, argv);
    g_engine = app.engine();
    return ListBench::QuickApp::runBenchmarks(argc, argv);
}
