// What the first report costs: each iteration starts a fresh process that makes the
// embedded web view and waits for a loopback page's "done" (the web engine loads then),
// then makes a second one in the same process (the engine is up). Also reports the
// process's resident memory before the first view and after both.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

void BM_FirstReportOpen(benchmark::State &state)
{
    QTemporaryDir home;
    double second = 0, before = 0, after = 0, firstFrame = 0;
    int runs = 0;
    for (auto _ : state) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CACHE_HOME", home.path() + "/cache");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(REVEZ_REPORT_OPEN), {});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError("the web view did not load the page");
            return;
        }
        const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
        bool found = false;
        for (const QByteArray &line : lines) {
            if (!line.startsWith("report-open "))
                continue;
            const QList<QByteArray> f = line.mid(12).trimmed().split(' ');
            state.SetIterationTime(f.value(0).toDouble() / 1000.0);
            second += f.value(1).toDouble();
            before += f.value(2).toDouble();
            after += f.value(3).toDouble();
            firstFrame += f.value(4).toDouble();
            ++runs;
            found = true;
        }
        if (!found) {
            state.SkipWithError("no figure from the run");
            return;
        }
    }
    state.counters["second_open_ms"] = second / runs;
    state.counters["rss_before_mib"] = before / runs;
    state.counters["rss_after_mib"] = after / runs;
    // From making the first view to the frame that shows it: the engine starts after it.
    state.counters["first_frame_ms"] = firstFrame / runs;
}

} // namespace

BENCHMARK(BM_FirstReportOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
