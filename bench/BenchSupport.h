#pragma once

// What the benchmarks that launch programs share: a display with OpenGL to draw on, a
// new home for each launch, the timings and peak memory a traced program reports, and
// medians and ranges.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace bench {

// The monotonic clock that the traced programs stamp their lines with.
std::int64_t nowNs();

// The size of a phone held upright, in pixels at 480 dpi.
inline constexpr int kPhoneWidth = 1080;
inline constexpr int kPhoneHeight = 1920;
inline constexpr int kPhoneDpi = 480;

// An X display to draw on: the one in DISPLAY, or else a virtual one (Xvfb, which draws
// OpenGL with Mesa's software rasteriser) on a free number, of a phone's size unless
// told, kept until the benchmark ends. The first call makes it. Empty when there is none.
QString display(int width = kPhoneWidth, int height = kPhoneHeight);

// A home of its own for one launch: data, settings and, unless a folder is given that
// outlives it, caches.
class Home
{
public:
    explicit Home(const QString &cacheFolder = QString());
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_dir;
    QString m_cache;
};

// What a traced program (REVEZ_TRACE) reports.
struct Frame
{
    std::int64_t syncNs = 0;
    std::int64_t swapNs = 0;
};
struct Trace
{
    std::int64_t launchNs = 0; // when the process was asked for
    QList<Frame> frames;
    // "leave", "shown" and "settled" by screen name.
    std::optional<std::int64_t> event(const QByteArray &what, const QByteArray &screen) const;
    QList<std::pair<QByteArray, std::int64_t>> events;
    long peakRssKib = -1;
    QString failure; // empty when the program ran to its end
};

// Runs the program on the display with the environment and waits for it to leave.
Trace run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
          int timeoutMs = 60000);

// The environment a traced launch needs on top of its home: the display, the phone's
// settings, the trace and when to leave.
QProcessEnvironment tracedEnvironment(const Home &home, const QString &quitAfter);

// How many launches (or pairs) a benchmark takes: REVEZ_BENCH_RUNS, or the fallback.
int runsWanted(int fallback);

struct Spread
{
    double median = 0;
    double min = 0;
    double max = 0;
};
Spread spread(QList<double> values);

// One figure of one launch: of the app or of the yardstick, with its cache folder (empty
// for cold caches: a new one every launch). Negative on a failure, said in `failure`.
using Measure = std::function<double(bool app, const QString &cacheFolder, QString *failure)>;

struct Pairs
{
    Spread app, yardstick, ratio;
    bool ok = false;
};

// The benchmark's iterations as pairs of launches taken in turn (the app first on even
// pairs, the yardstick first on odd ones, so that neither always meets the machine as the
// other left it), with cold caches or warm ones (each program its own folder, filled by a
// launch that does not count). `seconds` gives an iteration's time from the app's figure.
Pairs measurePairs(benchmark::State &state, bool warm, const Measure &measure,
                   const std::function<double(double)> &seconds);

} // namespace bench
