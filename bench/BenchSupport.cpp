/*
 * Launches programs in environments of their own and turns what they print into timings. A Home
 * gives the base environment, tracedEnvironment() adds to it, and run() starts the program and
 * parses its standard output into a Trace. measurePairs() drives measurements that the caller
 * supplies, and spread() condenses them. The X display is shared: the first call of display()
 * settles it for the whole process. A Home's temporary folder goes when the Home does, so it must
 * outlive the launch that uses it.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <chrono>

namespace bench {

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {

// The virtual display, stopped when the benchmark leaves.
struct VirtualDisplay
{
    QProcess process;
    QString name;
    ~VirtualDisplay()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

QString display(int width, int height)
{
    // Runs once, on the first call: a later call with another size gets the same display, and an
    // empty result is kept too, with no second attempt.
    static const QString name = [width, height] {
        const QString given = qEnvironmentVariable("DISPLAY");
        if (!given.isEmpty())
            return given;
        static VirtualDisplay xvfb;
        // -displayfd picks a free number and writes it on the given descriptor.
        xvfb.process.setProgram(QStringLiteral("Xvfb"));
        xvfb.process.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                                   QStringLiteral("-screen"), QStringLiteral("0"),
                                   QStringLiteral("%1x%2x24").arg(width).arg(height),
                                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        xvfb.process.start();
        QByteArray out;
        // The number may come in pieces, so only the newline proves it complete: "9" followed by
        // "9\n" gives :99. The wait also ends after ten silent seconds, or when Xvfb exits or
        // cannot start.
        while (!out.contains('\n') && xvfb.process.waitForReadyRead(10000))
            out += xvfb.process.readAllStandardOutput();
        const int number = out.trimmed().toInt();
        if (!out.contains('\n'))
            return QString();
        xvfb.name = QStringLiteral(":%1").arg(number);
        return xvfb.name;
    }();
    return name;
}

Home::Home(const QString &cacheFolder)
    : m_cache(cacheFolder)
{ }

QProcessEnvironment Home::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = m_dir.path();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    // Qt's and Mesa's shader caches live here.
    env.insert(QStringLiteral("XDG_CACHE_HOME"),
               m_cache.isEmpty() ? home + QStringLiteral("/cache") : m_cache);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    // Mesa prefers this variable to XDG_CACHE_HOME, so an inherited value would let a cold launch
    // find an earlier one's shaders.
    env.remove(QStringLiteral("MESA_SHADER_CACHE_DIR"));
    // No keyring: the store keeps its key in a private file, as on a first start.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

QProcessEnvironment tracedEnvironment(const Home &home, const QString &quitAfter)
{
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("DISPLAY"), display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("REVEZ_DPI"), QString::number(kPhoneDpi));
    env.insert(QStringLiteral("REVEZ_WINDOW"),
               QStringLiteral("%1x%2").arg(kPhoneWidth).arg(kPhoneHeight));
    env.insert(QStringLiteral("REVEZ_TRACE"), QStringLiteral("1"));
    env.insert(QStringLiteral("REVEZ_QUIT_AFTER"), quitAfter);
    return env;
}

std::optional<std::int64_t> Trace::event(const QByteArray &what, const QByteArray &screen) const
{
    // run() joins its keys the same way. The first match wins, so an event reported twice gives
    // its first time.
    const QByteArray key = what + ' ' + screen;
    for (const auto &e : events) {
        if (e.first == key)
            return e.second;
    }
    return std::nullopt;
}

Trace run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
          int timeoutMs)
{
    Trace trace;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    trace.launchNs = nowNs();
    process.start(program, arguments);
    // Also false when the program could not be started, which is then reported in the same words.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        trace.failure = program + QStringLiteral(" did not finish");
        return trace;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        trace.failure = program + QStringLiteral(" failed: ") +
            QString::fromLocal8Bit(process.readAllStandardError().right(2000));
        return trace;
    }
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        // The number of fields tells the lines apart: "frame 100 250" becomes a frame, "shown
        // Login_View 300" the event "shown Login_View" at 300, and lines of other shapes are
        // passed over.
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() == 3 && f[0] == "frame")
            trace.frames.append({f[1].toLongLong(), f[2].toLongLong()});
        else if (f.size() == 3)
            trace.events.append({f[0] + ' ' + f[1], f[2].toLongLong()});
        else if (f.size() == 2 && f[0] == "peak-rss-kib")
            trace.peakRssKib = f[1].toLong();
    }
    if (trace.frames.isEmpty())
        trace.failure = program + QStringLiteral(" showed no frame");
    return trace;
}

int runsWanted(int fallback)
{
    const int asked = qEnvironmentVariableIntValue("REVEZ_BENCH_RUNS");
    return asked > 0 ? asked : fallback;
}

Spread spread(QList<double> values)
{
    if (values.isEmpty())
        return {};
    // {4, 1, 3, 2} gives median 2.5, min 1 and max 4; of an odd number of values the middle one is
    // taken.
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.first(), values.last()};
}

Pairs measurePairs(benchmark::State &state, bool warm, const Measure &measure,
                   const std::function<double(double)> &seconds)
{
    QTemporaryDir appCache, yardstickCache;
    const QString appFolder = warm ? appCache.path() : QString();
    const QString yardstickFolder = warm ? yardstickCache.path() : QString();
    QString failure;
    if (warm &&
        (measure(true, appFolder, &failure) < 0 || measure(false, yardstickFolder, &failure) < 0)) {
        state.SkipWithError(qPrintable(failure));
        return {};
    }
    QList<double> app, yardstick, ratio;
    for (auto _ : state) {
        // The size is the number of finished pairs, so it serves as this pair's index. In an odd
        // pair the 0 in `a` only lets the yardstick run, and the app's figure replaces it
        // afterwards. A negative first figure keeps the second launch from being made.
        const bool appFirst = app.size() % 2 == 0;
        double a = appFirst ? measure(true, appFolder, &failure) : 0;
        const double y = a < 0 ? -1 : measure(false, yardstickFolder, &failure);
        if (!appFirst && y >= 0)
            a = measure(true, appFolder, &failure);
        if (a < 0 || y < 0) {
            state.SkipWithError(qPrintable(failure));
            return {};
        }
        app << a;
        yardstick << y;
        // Taken pair by pair, so the median ratio is not the ratio of the medians: pairs 2/1, 3/3
        // and 8/2 give a median of 2, where the medians 3 and 2 would give 1.5.
        ratio << a / y;
        state.SetIterationTime(seconds(a));
    }
    return {spread(app), spread(yardstick), spread(ratio), true};
}

} // namespace bench
