// The stock balance grid with a reply of 10 000 rows:
//  - from the reply body to the first frame that shows it (see ListBench.h): the body is
//    read with the first row's field order, the rows fill the grid's table and its
//    columns are sized (target: 40 ms or less);
//  - the frame times while the grid is flicked from top to bottom, a screen height a
//    frame, so that every frame brings rows it has not drawn yet: each from moving the
//    grid to the first frame begun after (target: no frame over 20 ms).

#include "BenchSupport.h"
#include "ListBench.h"
#include "StockBalanceEnquiry_View.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>

namespace {

QQmlEngine *g_engine = nullptr;

constexpr double kFrameTargetMs = 20;

ListBench::Setup stockSetup()
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face =
        QUrl(QStringLiteral("qrc:/qt/qml/Revez/Enquiries/Views/StockBalanceEnquiry_View.qml"));
    setup.rowsItem = QStringLiteral("GrdProducts");
    setup.rowsField = QStringLiteral("products");
    setup.order = JsonRows::FieldOrder::Kept;
    setup.rows = 10000;
    setup.body = ListBench::stockReply(setup.rows);
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<Screen> {
        return std::make_unique<StockBalanceEnquiry_View>(navigator, QVariant());
    };
    setup.handOver = [](Screen &logic, const QJsonObject &, const JsonRows &rows) {
        static_cast<StockBalanceEnquiry_View &>(logic).productsArrived(rows);
    };
    setup.holdsRows = [rows = setup.rows](const QQuickItem &grid) {
        return grid.property("rows").toInt() == rows && grid.property("columns").toInt() == 7;
    };
    return setup;
}

void BM_StockReplyToFirstFrame(benchmark::State &state)
{
    ListBench::replyToFirstFrame(state, stockSetup());
}

void BM_StockGridFlickFrames(benchmark::State &state)
{
    const ListBench::Setup setup = stockSetup();
    QQmlComponent face(setup.engine, setup.face);
    for (auto _ : state) {
        ListBench::Stage stage;
        QString failure;
        QJsonObject head;
        JsonRows rows;
        if (!stage.make(face, setup.makeLogic(&stage.navigator), setup.window, setup.rowsItem,
                        &failure) ||
            !ListBench::readRows(setup, &head, &rows)) {
            state.SkipWithError(failure.isEmpty() ? "the reply was refused" : qPrintable(failure));
            return;
        }
        setup.handOver(*stage.logic, head, rows);
        if (!ListBench::frameBegunAfter(*stage.window) || !setup.holdsRows(*stage.rowsItem)) {
            state.SkipWithError("no first frame of the grid");
            return;
        }
        QQuickItem *grid = stage.rowsItem;
        const double page = grid->height();
        const double bottom = grid->property("contentHeight").toDouble() - page;
        QList<double> frames;
        for (double y = page; y < bottom + page; y += page) {
            const std::int64_t moved = bench::nowNs();
            grid->setProperty("contentY", std::min(y, bottom));
            const std::int64_t shown = ListBench::frameBegunAfter(*stage.window, moved);
            if (!shown) {
                state.SkipWithError("a frame never came");
                return;
            }
            frames << double(shown - moved) / 1e6;
        }
        if (grid->property("contentY").toDouble() < bottom - 1) {
            state.SkipWithError("the grid did not reach its end");
            return;
        }
        double total = 0;
        int over = 0;
        for (const double ms : std::as_const(frames)) {
            total += ms;
            over += ms > kFrameTargetMs ? 1 : 0;
        }
        std::sort(frames.begin(), frames.end());
        state.SetIterationTime(frames.last() / 1000);
        state.counters["frames"] = double(frames.size());
        state.counters["mean_frame_ms"] = total / double(frames.size());
        state.counters["p99_frame_ms"] = frames.at(qsizetype(double(frames.size() - 1) * 0.99));
        state.counters["worst_frame_ms"] = frames.last();
        state.counters["frames_over_20ms"] = over;
    }
}

BENCHMARK(BM_StockReplyToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
// One flick through 10 000 rows is long enough to time; the reported time is the worst frame.
BENCHMARK(BM_StockGridFlickFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    ListBench::QuickApp app(argc, argv);
    g_engine = app.engine();

    if (ListBench::QuickApp::runBenchmarks(argc, argv) != 0)
        return 1;
    std::printf("Targets: reply to first frame <= 40 ms; no frame over 20 ms while flicked.\n");
    return 0;
}
