// Cold start of the app to its first frame, against a bare Qt Quick window with one image,
// measured in the same run. Each iteration starts the process anew and waits until it has
// shown its first frame and left.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

namespace {

QTemporaryDir *home()
{
    static QTemporaryDir dir;
    return &dir;
}

double runOnce(const QString &program, const QStringList &args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("REVEZ_QUIT_AFTER_FIRST_FRAME", "1");
    env.insert("REVEZ_BARE_IMAGE", REVEZ_BARE_IMAGE);
    // A private home, so the app's data folder is a fresh one.
    env.insert("HOME", home()->path());
    env.insert("XDG_DATA_HOME", home()->path() + "/data");
    env.insert("XDG_CONFIG_HOME", home()->path() + "/config");
    env.insert("XDG_CACHE_HOME", home()->path() + "/cache");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    process.setProcessEnvironment(env);
    // From the moment the process is asked for to the moment it reports its first frame on
    // the same monotonic clock; what it does on the way out does not count.
    timespec launch {};
    clock_gettime(CLOCK_MONOTONIC, &launch);
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("first-frame ")) {
            const qint64 frame = line.mid(12).trimmed().toLongLong();
            const qint64 start = qint64(launch.tv_sec) * 1000000000LL + launch.tv_nsec;
            return (frame - start) / 1e9;
        }
    }
    return -1;
}

void measure(benchmark::State &state, const QString &program)
{
    for (auto _ : state) {
        const double seconds = runOnce(program, {});
        if (seconds < 0) {
            state.SkipWithError("the program did not show its first frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_BareQuickWindow(benchmark::State &state)
{
    measure(state, QStringLiteral(REVEZ_BARE_WINDOW));
}

void BM_AppFirstFrame(benchmark::State &state)
{
    measure(state, QStringLiteral(REVEZ_APP));
}

// Both in one run, alternating, so that the ratio is not skewed by what the machine does
// meanwhile.
void BM_StartRatio(benchmark::State &state)
{
    double bare = 0, app = 0;
    int runs = 0;
    for (auto _ : state) {
        const double b = runOnce(QStringLiteral(REVEZ_BARE_WINDOW), {});
        const double a = runOnce(QStringLiteral(REVEZ_APP), {});
        if (a < 0 || b < 0) {
            state.SkipWithError("a program did not show its first frame");
            return;
        }
        bare += b;
        app += a;
        ++runs;
        state.SetIterationTime(a + b);
    }
    state.counters["bare_ms"] = bare / runs * 1000;
    state.counters["app_ms"] = app / runs * 1000;
    state.counters["ratio"] = app / bare;
}

} // namespace

BENCHMARK(BM_BareQuickWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AppFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
