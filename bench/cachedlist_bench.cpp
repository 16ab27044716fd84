// The workflow list of 10 000 rows to the first frame that shows it, side by side:
//  - from a live reply: the body in hand is read, the rows reach the screen, the frame
//    (ListBench::replyToFirstFrame);
//  - from the kept reply: the screen has arrived (its face on the screen) and starts; the
//    kept reply is found, opened (XChaCha20-Poly1305) and read, the rows reach the screen
//    and the first frame begun after shows them, while the list request goes out to a
//    server that never answers (target: 16 ms or less).

#include "BenchSupport.h"
#include "ListBench.h"
#include "ModelLocator.h"
#include "Platform.h"
#include "PlatformDoubles.h"
#include "ReplyCache.h"
#include "RequestFields.h"
#include "ShareData.h"
#include "WFList_View.h"
#include "revez_qml_plugins.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QTcpServer>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kRows = 10000;
constexpr double kTargetMs = 16;

QQmlEngine *g_engine = nullptr;
double g_liveMs = 0;
double g_keptMs = 0;

ListBench::Setup workflowSetup()
{
    ListBench::Setup setup;
    setup.engine = g_engine;
    setup.face = QUrl(QStringLiteral("qrc:/qt/qml/Revez/Approvals/Views/WFList_View.qml"));
    setup.rowsItem = QStringLiteral("LstWf");
    setup.rowsField = QStringLiteral("wf_list");
    setup.rows = kRows;
    setup.body = ListBench::workflowReply(setup.rows);
    setup.makeLogic = [](Navigator *navigator) -> std::unique_ptr<Screen> {
        return std::make_unique<WFList_View>(navigator, QVariant());
    };
    setup.handOver = ListBench::toListScreen;
    return setup;
}

void BM_LiveReplyToFirstFrame(benchmark::State &state)
{
    ListBench::replyToFirstFrame(state, workflowSetup());
}

void BM_KeptReplyToFirstFrame(benchmark::State &state)
{
    const ListBench::Setup setup = workflowSetup();
    // A server that takes the request and never answers: it stays out while we measure.
    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("no port for the silent server");
        return;
    }
    QTemporaryDir home;
    MemoryKeyVault vault;
    Platform::setDataDir(home.path());
    Platform::setKeyVault(&vault);
    ShareData *share = ModelLocator::instance()->shareData();
    share->setServer(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()));
    share->setComp_id(QStringLiteral("C1"));
    share->setUser_no(15);
    share->setUser_role(3);
    ReplyCache::Request request {
        ReplyCache::signedInOwner(), QStringLiteral("workflow/getWorkflowList"),
        RequestFields::signedIn({QStringLiteral("comp_id"), QStringLiteral("user_no"),
                                 QStringLiteral("role_no"), QStringLiteral("app_secret")})};
    ReplyCache::application().put(request, setup.body);
    ReplyCache::application().flush();

    QQmlComponent face(setup.engine, setup.face);
    double findMs = 0, frameMs = 0;
    for (auto _ : state) {
        ListBench::Stage stage; // not timed: the screen arrives
        QString failure;
        if (!stage.make(face, setup.makeLogic(&stage.navigator), setup.window, setup.rowsItem,
                        &failure)) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        const std::int64_t startNs = bench::nowNs();
        stage.logic->start();
        const std::int64_t shownNs = bench::nowNs();
        const std::int64_t swapNs = ListBench::frameBegunAfter(*stage.window, shownNs);
        if (!swapNs || stage.rowsItem->property("count").toInt() != kRows ||
            stage.logic->state() != QLatin1String("normal") ||
            !stage.logic->cache_line().startsWith(QLatin1String("As of"))) {
            state.SkipWithError("the face did not show the kept rows");
            break;
        }
        state.SetIterationTime(double(swapNs - startNs) / 1e9);
        findMs += double(shownNs - startNs) / 1e6;
        frameMs += double(swapNs - shownNs) / 1e6;
    }
    const double n = double(qMax<qint64>(1, state.iterations()));
    state.counters["open_and_fill_ms"] = findMs / n;
    state.counters["frame_ms"] = frameMs / n;
    state.counters["rows"] = kRows;
    ReplyCache::release();
    Platform::setKeyVault(nullptr);
    Platform::setDataDir(QString());
}

BENCHMARK(BM_LiveReplyToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_KeptReplyToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

class SideBySide : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(run.run_type == Run::RT_Iteration || median))
                continue;
            const double ms = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "BM_LiveReplyToFirstFrame")
                g_liveMs = ms;
            else if (run.run_name.function_name == "BM_KeptReplyToFirstFrame")
                g_keptMs = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    ListBench::QuickApp app(argc, argv);
    g_engine = app.engine();
    SideBySide reporter;
    if (ListBench::QuickApp::runBenchmarks(argc, argv, &reporter) != 0)
        return 1;
    if (g_liveMs > 0 && g_keptMs > 0) {
        std::printf("10 000 rows on %s: live reply %.2f ms; kept reply %.2f ms (target <= %.0f "
                    "ms)\n",
                    qPrintable(ListBench::QuickApp::where()), g_liveMs, g_keptMs, kTargetMs);
    }
    return 0;
}
