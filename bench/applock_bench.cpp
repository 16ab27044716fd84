// What the app lock's PIN check costs at start: one Argon2id check (libsodium's interactive
// limits) of the PIN against its kept hash, and, while AppLock runs it, the longest the
// interface thread goes without turning its event loop (a timer ticking every 4 ms on it),
// which is what a frame would wait for. The check runs on a worker, so the stall stays
// near the timer's own step.
#include "AppLock.h"
#include "PlatformDoubles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Runs the event loop until the lock's step ends.
void waitFor(AppLock &lock, const std::function<void()> &step)
{
    QEventLoop loop;
    QObject::connect(&lock, &AppLock::finished, &loop, &QEventLoop::quit);
    step();
    loop.exec();
}

void BM_PinCheck(benchmark::State &state)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    MemoryKeyVault vault;
    FixedClock clock(1767225600000LL);
    AppLock lock(dir.path() + QStringLiteral("/store"), vault, clock);
    waitFor(lock, [&] { lock.setPin(QStringLiteral("2468"), QStringLiteral("2468")); });
    double longestGapMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lock.load(); // as at a start: locked
        state.ResumeTiming();
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapMs = qMax(longestGapMs, gap.nsecsElapsed() / 1e6);
            gap.restart();
        });
        tick.start(4);
        waitFor(lock, [&] { lock.unlock(QStringLiteral("2468")); });
        tick.stop();
        if (lock.locked())
            state.SkipWithError("the right PIN did not open the lock");
    }
    state.counters["ui_longest_gap_ms"] = longestGapMs;
}
BENCHMARK(BM_PinCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
