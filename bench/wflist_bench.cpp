// The workflow list from the reply body to the first frame that shows it (see
// ListBench::h), for 10 000 and 100 000 rows, with the ratio of the two.

#include "ListBench.h"
#include "WFList_View.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>

#include <cstdio>
#include <map>

namespace {

QQmlEngine *g_engine = nullptr;

void BM_WfListReplyToFirstFrame(benchmark::State &state)
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face = QUrl(QStringLiteral("qrc:/qt/qml/Revez/Approvals/Views/WFList_View.qml"));
    setup.rowsItem = QStringLiteral("LstWf");
    setup.rowsField = QStringLiteral("wf_list");
    setup.rows = int(state.range(0));
    setup.body = ListBench::workflowReply(setup.rows);
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<Screen> {
        return std::make_unique<WFList_View>(navigator, QVariant());
    };
    setup.handOver = ListBench::toListScreen;
    ListBench::replyToFirstFrame(state, setup);
}

BENCHMARK(BM_WfListReplyToFirstFrame)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Keeps the time per row count, for the ratio printed at the end: the median when the run
// is repeated (it comes after the repetitions), else the one run's mean.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median))
                times[run.counters.at("rows").value] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<double, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    ListBench::QuickApp app(argc, argv);
    g_engine = app.engine();

    RatioReporter reporter;
    if (ListBench::QuickApp::runBenchmarks(argc, argv, &reporter) != 0)
        return 1;

    const auto small = reporter.times.find(10000);
    const auto large = reporter.times.find(100000);
    if (small != reporter.times.end() && large != reporter.times.end()) {
        std::printf("10 000 rows: %.2f ms (target <= 40 ms); 100 000 rows: %.2f ms; "
                    "ratio %.2f (target <= 12)\n",
                    small->second, large->second, large->second / small->second);
    }
    return 0;
}
