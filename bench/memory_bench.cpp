// Peak memory as a user meets it: on an X display with OpenGL, with a phone's settings
// (480 dpi, 1080x1920), each launch in a new home, pair by pair against a bare Qt Quick
// app showing a list of 10 000 rows in a window of the same size.
//
// BM_PeakMemory/company: the app with one company profile, once its company screen has
// come and been drawn. BM_PeakMemory/main_menu: the app walked to the main menu against
// the demo server (the profile tapped, the demo manager signed in). The peak is the
// process's highest resident memory (VmHWM) by then. Caches cold (a new home every
// launch, as on a first start) or warm (each program's own cache folder).

#include "BenchSupport.h"
#include "DemoServerProcess.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

DemoServerProcess *g_server = nullptr;

int runsWanted()
{
    return bench::runsWanted(8);
}

// Peak resident memory in MiB; negative on a failure, with the reason in `failure`.
double peakMiB(const QString &program, const QStringList &args, const QString &quitAfter,
               const QString &cacheFolder, QString *failure)
{
    const bench::Home home(cacheFolder);
    const bench::Trace trace = bench::run(program, args, bench::tracedEnvironment(home, quitAfter));
    if (!trace.failure.isEmpty() || trace.peakRssKib <= 0) {
        *failure =
            trace.failure.isEmpty() ? program + QStringLiteral(" reported no peak") : trace.failure;
        return -1;
    }
    return trace.peakRssKib / 1024.0;
}

struct Summary
{
    bench::Spread app, yardstick, ratio;
};
std::map<std::string, Summary> g_summaries;

void BM_PeakMemory(benchmark::State &state, const std::string &name, bool mainMenu, bool warm)
{
    if (bench::display().isEmpty()) {
        state.SkipWithError("no X display and no Xvfb");
        return;
    }
    const QString profile = QStringLiteral("Demo Company|%1|DEMO01").arg(g_server->address());
    const QString program = mainMenu ? QStringLiteral(REVEZ_WALK) : QStringLiteral(REVEZ_APP);
    const QStringList args = mainMenu ? QStringList {QStringLiteral("--profile"), profile}
                                      : QStringList {QStringLiteral("--demo-profile"), profile};
    const QString quitAfter =
        mainMenu ? QStringLiteral("MainMenu_view") : QStringLiteral("CompanySelect_View");
    const QString yardstick = QStringLiteral(REVEZ_YARDSTICK);
    const QStringList list {QStringLiteral("--list")};
    const QString firstFrame = QStringLiteral("first-frame");

    const bench::Pairs pairs = bench::measurePairs(
        state, warm,
        [&](bool app, const QString &cache, QString *failure) {
            return app ? peakMiB(program, args, quitAfter, cache, failure)
                       : peakMiB(yardstick, list, firstFrame, cache, failure);
        },
        [](double) { return 1e-3; }); // the figures are the counters
    if (!pairs.ok)
        return;
    const Summary s {pairs.app, pairs.yardstick, pairs.ratio};
    state.counters["app_MiB"] = s.app.median;
    state.counters["list_MiB"] = s.yardstick.median;
    state.counters["ratio"] = s.ratio.median;
    state.counters["ratio_min"] = s.ratio.min;
    state.counters["ratio_max"] = s.ratio.max;
    g_summaries[name] = s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    DemoServerProcess server {QStringLiteral(REVEZ_DEMO_SERVER)};
    if (!server.start()) {
        std::fprintf(stderr, "The demo server did not start: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    g_server = &server;
    const int runs = runsWanted();
    for (const bool warm : {false, true}) {
        const std::string cache = warm ? "warm" : "cold";
        for (const bool mainMenu : {false, true}) {
            const std::string name =
                std::string("BM_PeakMemory/") + (mainMenu ? "main_menu/" : "company/") + cache;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [name, mainMenu, warm](benchmark::State &state) {
                                             BM_PeakMemory(state, name, mainMenu, warm);
                                         })
                ->UseManualTime()
                ->Iterations(runs);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nPeak memory, median [range] of %d pairs, against a bare list of 10 000 rows:\n",
                runs);
    for (const auto &[name, s] : g_summaries) {
        std::printf("  %-30s app %6.1f MiB [%6.1f-%6.1f]  list %6.1f MiB [%6.1f-%6.1f]  ratio "
                    "%.2f [%.2f-%.2f]%s\n",
                    name.c_str(), s.app.median, s.app.min, s.app.max, s.yardstick.median,
                    s.yardstick.min, s.yardstick.max, s.ratio.median, s.ratio.min, s.ratio.max,
                    s.ratio.median <= 1.3 ? "  (target met)" : "  (target MISSED)");
    }
    return 0;
}
