// The workflow list from the reply body to the first frame that shows it: the body is
// parsed, the rows fill the list's model, and the face's ListView, already on the screen
// under the loading overlay as it is while the request is out, draws its next frame.
// Reported for 10 000 and 100 000 rows, with the ratio of the two.

#include "ListFirstFrame.h"
#include "WFList_View.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>


#include <cstdio>
#include <map>

namespace {

QQmlEngine *g_engine = nullptr;

// A reply as the business server sends it, rows shaped like the demo server's.
QByteArray replyBody(int rows)
{
    return ListBench::listReply("wf_list", rows, [](int i) {
        const QByteArray n = QByteArray::number(100000 + i);
        return R"({"wf_id":")" + n + R"(","doc_title":"Purchase Order PO-)" + n +
            R"(","wf_workflow_state_desc":"Amount {GREATER} 5000.00: manager approval",)" +
            R"("doc_type":"PO","hd_transno":"T)" + n +
            R"(","hd_type1":"AP","hd_type2":"01","wf_choice1":"Approve","wf_choice2":"Reject",)" +
            R"("wf_choice3":"Hold","wf_choice4":null,"wf_choice5":null})";
    });
}

void BM_WfListReplyToFirstFrame(benchmark::State &state)
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face = QUrl(QStringLiteral("qrc:/qt/qml/Revez/Approvals/Views/WFList_View.qml"));
    setup.listName = QStringLiteral("LstWf");
    setup.rowsField = QStringLiteral("wf_list");
    setup.rows = int(state.range(0));
    setup.body = replyBody(setup.rows);
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<ListScreen> {
        return std::make_unique<WFList_View>(navigator, QVariant());
    };
    ListBench::replyToFirstFrame(state, setup);
}

BENCHMARK(BM_WfListReplyToFirstFrame)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Keeps the mean time per row count, for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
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

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto small = reporter.times.find(10000);
    const auto large = reporter.times.find(100000);
    if (small != reporter.times.end() && large != reporter.times.end()) {
        std::printf("10 000 rows: %.2f ms (target <= 40 ms); 100 000 rows: %.2f ms; "
                    "ratio %.2f (target <= 12)\n",
                    small->second, large->second, large->second / small->second);
    }
    return 0;
}
