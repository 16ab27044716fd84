// Start-up as a user meets it: on an X display with OpenGL, with a phone's settings
// (480 dpi, 1080x1920), each launch in a new home, from the moment the process is asked
// for to its first frame on the screen.
//
// BM_FirstFrame: pair by pair against a yardstick (a bare Qt Quick window, or a bare
// window showing the splash's two pictures), the two of a pair in turn, with cold shader
// caches (an empty cache folder every launch) or warm ones (each program's own cache
// folder, filled by a launch that does not count). Each pair gives a ratio; the median
// and the range of the ratios are reported.
//
// BM_SplashChange: from the end of the splash's 1500 ms to the company screen's first
// full frame (the first frame begun once its transition has ended), and the longest
// frame of that change: the longest wait for a frame on the screen from the moment the
// splash ended.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Program
{
    QString path;
    QStringList arguments;
};

const Program kApp {QStringLiteral(REVEZ_APP), {}};
const Program kBare {QStringLiteral(REVEZ_YARDSTICK), {}};
const Program kPictures {QStringLiteral(REVEZ_YARDSTICK), {QStringLiteral("--pictures")}};

int runsWanted()
{
    return bench::runsWanted(15);
}

// Milliseconds from the launch to the first frame on the screen; negative on a failure,
// with the reason in `failure`.
double firstFrameMs(const Program &program, const QString &cacheFolder, QString *failure)
{
    const bench::Home home(cacheFolder);
    const bench::Trace trace =
        bench::run(program.path, program.arguments,
                   bench::tracedEnvironment(home, QStringLiteral("first-frame")));
    if (!trace.failure.isEmpty()) {
        *failure = trace.failure;
        return -1;
    }
    return double(trace.frames.first().swapNs - trace.launchNs) / 1e6;
}

struct Summary
{
    std::string name;
    bench::Spread app, yardstick, ratio;
    double target = 0;
};
std::map<std::string, Summary> g_summaries;

void BM_FirstFrame(benchmark::State &state, const std::string &name, const Program &yardstick,
                   bool warm, double target)
{
    if (bench::display().isEmpty()) {
        state.SkipWithError("no X display and no Xvfb");
        return;
    }
    const bench::Pairs pairs = bench::measurePairs(
        state, warm,
        [&yardstick](bool app, const QString &cache, QString *failure) {
            return firstFrameMs(app ? kApp : yardstick, cache, failure);
        },
        [](double ms) { return ms / 1000; });
    if (!pairs.ok)
        return;
    const Summary s {name, pairs.app, pairs.yardstick, pairs.ratio, target};
    state.counters["app_ms"] = s.app.median;
    state.counters["yardstick_ms"] = s.yardstick.median;
    state.counters["ratio"] = s.ratio.median;
    state.counters["ratio_min"] = s.ratio.min;
    state.counters["ratio_max"] = s.ratio.max;
    g_summaries[s.name] = s;
}

struct ChangeSummary
{
    std::string name;
    bench::Spread splash, change, longest;
    int runs = 0;
};
std::map<std::string, ChangeSummary> g_changes;

void BM_SplashChange(benchmark::State &state, const std::string &name, bool withProfile, bool warm)
{
    if (bench::display().isEmpty()) {
        state.SkipWithError("no X display and no Xvfb");
        return;
    }
    QTemporaryDir cache;
    const QString folder = warm ? cache.path() : QString();
    // A returning user has a profile; a first start has none (and an alert says so).
    const QStringList args = withProfile
        ? QStringList {QStringLiteral("--demo-profile"),
                       QStringLiteral("Demo Company|127.0.0.1:9|DEMO01")}
        : QStringList();
    const QString quitAfter = QStringLiteral("CompanySelect_View");
    if (warm) {
        const bench::Home home(folder);
        bench::run(kApp.path, args, bench::tracedEnvironment(home, quitAfter));
    }

    QList<double> splash, change, longest;
    for (auto _ : state) {
        const bench::Home home(folder);
        const bench::Trace t =
            bench::run(kApp.path, args, bench::tracedEnvironment(home, quitAfter));
        const auto shown = t.event("shown", "Init_View");
        const auto end = t.event("leave", "Init_View");
        const auto settled = t.event("settled", "CompanySelect_View");
        if (!t.failure.isEmpty() || !shown || !end || !settled) {
            state.SkipWithError(t.failure.isEmpty() ? "no change to the company screen"
                                                    : qPrintable(t.failure));
            return;
        }
        // The frames on the screen from the splash's end to the first full frame.
        std::int64_t previous = *end, worst = 0, full = -1;
        for (const bench::Frame &f : t.frames) {
            if (f.swapNs <= *end)
                continue;
            worst = std::max(worst, f.swapNs - previous);
            previous = f.swapNs;
            if (f.syncNs >= *settled) {
                full = f.swapNs;
                break;
            }
        }
        if (full < 0) {
            state.SkipWithError("no full frame of the company screen");
            return;
        }
        splash << double(*end - *shown) / 1e6;
        change << double(full - *end) / 1e6;
        longest << double(worst) / 1e6;
        state.SetIterationTime(double(full - *end) / 1e9);
    }
    ChangeSummary s {name, bench::spread(splash), bench::spread(change), bench::spread(longest),
                     int(change.size())};
    state.counters["splash_ms"] = s.splash.median;
    state.counters["change_ms"] = s.change.median;
    state.counters["longest_frame_ms"] = s.longest.median;
    state.counters["longest_frame_max"] = s.longest.max;
    g_changes[s.name] = s;
}

void registerAll()
{
    const int runs = runsWanted();
    const auto add = [runs](const std::string &name, auto &&body) {
        benchmark::RegisterBenchmark(name.c_str(),
                                     [name, body](benchmark::State &state) { body(state, name); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(runs);
    };
    for (const bool warm : {false, true}) {
        const std::string cache = warm ? "warm" : "cold";
        add("BM_FirstFrame/bare/" + cache, [warm](benchmark::State &st, const std::string &n) {
            BM_FirstFrame(st, n, kBare, warm, 0.0);
        });
        add("BM_FirstFrame/pictures/" + cache, [warm](benchmark::State &st, const std::string &n) {
            BM_FirstFrame(st, n, kPictures, warm, warm ? 1.2 : 1.4);
        });
    }
    add("BM_SplashChange/first_start/cold",
        [](benchmark::State &st, const std::string &n) { BM_SplashChange(st, n, false, false); });
    add("BM_SplashChange/with_profile/cold",
        [](benchmark::State &st, const std::string &n) { BM_SplashChange(st, n, true, false); });
    add("BM_SplashChange/with_profile/warm",
        [](benchmark::State &st, const std::string &n) { BM_SplashChange(st, n, true, true); });
}

void printSummary()
{
    if (!g_summaries.empty())
        std::printf("\nFirst frame on the screen, median [range] of %d pairs:\n", runsWanted());
    for (const auto &[name, s] : g_summaries) {
        std::printf("  %-28s app %6.1f ms [%6.1f-%6.1f]  yardstick %6.1f ms [%6.1f-%6.1f]  "
                    "ratio %.2f [%.2f-%.2f]%s\n",
                    name.c_str(), s.app.median, s.app.min, s.app.max, s.yardstick.median,
                    s.yardstick.min, s.yardstick.max, s.ratio.median, s.ratio.min, s.ratio.max,
                    s.target > 0
                        ? (s.ratio.median <= s.target ? "  (target met)" : "  (target MISSED)")
                        : "");
    }
    if (!g_changes.empty())
        std::printf("\nFrom the splash's end to the company screen's first full frame:\n");
    for (const auto &[name, s] : g_changes) {
        std::printf("  %-36s splash %6.1f ms  change %6.1f ms [%6.1f-%6.1f]  longest frame "
                    "%5.1f ms [%5.1f-%5.1f]%s\n",
                    name.c_str(), s.splash.median, s.change.median, s.change.min, s.change.max,
                    s.longest.median, s.longest.min, s.longest.max,
                    s.longest.max <= 33 ? "  (no frame over 33 ms)" : "  (a frame over 33 ms)");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
