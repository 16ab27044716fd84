/*
 * Queues sign-in attempts and starts each one when neither of its two keys, one for name and
 * address together and one for the address alone, makes it wait. submit() queues and calls pump(),
 * which starts what it can and sets the timer for the earliest delay to run out. An attempt
 * reports back through the callback it was given; finish() then updates both keys and schedules
 * another pump(). The callback has to be called once per attempt, since a key's running count
 * drops only there.
 */
#include "SignInThrottle.h"

#include <QPointer>
#include <QSet>

#include <limits>

namespace {

// More pairs than this and the quiet ones are let go, so that made-up names cannot grow
// the table without end.
constexpr int kMaxKeys = 50000;

QString pairKey(const QString &user, const QString &address)
{
    // The address's length first, so that no name and address run into another pair's.
    return QStringLiteral("p:%1:").arg(address.size()) + address + user;
}

QString addressKey(const QString &address)
{
    return QStringLiteral("a:") + address;
}

bool isPair(const QString &key)
{
    return key.startsWith(QLatin1String("p:"));
}

} // namespace

SignInThrottle::SignInThrottle(const Settings &settings, QObject *parent, Clock clock)
    : QObject(parent)
    , m_settings(settings)
    , m_clock(std::move(clock))
{
    if (!m_clock) {
        m_elapsed.start();
        m_clock = [this] {
            return m_elapsed.elapsed();
        };
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SignInThrottle::pump);
}

bool SignInThrottle::submit(const QString &user, const QString &address, Attempt attempt)
{
    int forPair = 0, forAddress = 0;
    for (const Pending &p : std::as_const(m_waiting)) {
        forPair += p.user == user && p.address == address;
        forAddress += p.address == address;
    }
    if (m_waiting.size() >= m_settings.maxWaiting || forPair >= m_settings.maxWaitingPerPair ||
        forAddress >= m_settings.maxWaitingPerAddress)
        return false;
    // Queued even if it could start at once, so that pump() alone decides the order; the attempt
    // may run before submit() returns.
    m_waiting.append({user, address, std::move(attempt)});
    pump();
    return true;
}

int SignInThrottle::freeFailures(const QString &key) const
{
    return isPair(key) ? 0 : m_settings.freeFailuresPerAddress;
}

void SignInThrottle::pump()
{
    forgetOld();
    const qint64 now = m_clock();
    // A key an earlier attempt waits on holds every later attempt that shares it.
    QSet<QString> held;
    qint64 next = -1;
    // The index stays put when an attempt is taken out, because the next one moves into its place.
    for (qsizetype i = 0; i < m_waiting.size();) {
        const QString keys[] = {pairKey(m_waiting[i].user, m_waiting[i].address),
                                addressKey(m_waiting[i].address)};
        bool waits = false;
        bool streaks[2] = {false, false};
        for (int k = 0; k < 2; ++k) {
            const Key &key = m_keys[keys[k]];
            // A key waits out its delay, and with a failure streak lets one attempt through
            // at a time; only the keys that wait hold the attempts behind.
            streaks[k] = key.failures > freeFailures(keys[k]);
            const bool keyWaits =
                held.contains(keys[k]) || key.notBefore > now || (key.running && streaks[k]);
            if (key.notBefore > now)
                next = next < 0 ? key.notBefore : qMin(next, key.notBefore);
            if (keyWaits)
                held << keys[k];
            waits |= keyWaits;
        }
        if (waits) {
            ++i;
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            ++m_keys[keys[k]].running;
            // Needed although running was just raised: an attempt may report back before this loop
            // goes on, which lowers running again.
            if (streaks[k])
                held << keys[k];
        }
        Pending run = m_waiting.takeAt(i);
        run.attempt([guard = QPointer<SignInThrottle>(this), user = run.user,
                     address = run.address](bool failed) {
            // A result that comes after the throttle is gone is dropped.
            if (guard)
                guard->finish(user, address, failed);
        });
    }
    // Without a next time, whatever still waits is held by an attempt already started, and its
    // finish() pumps again.
    if (next >= 0)
        m_timer.start(int(qBound(qint64(0), next - now, qint64(std::numeric_limits<int>::max()))));
}

void SignInThrottle::finish(const QString &user, const QString &address, bool failed)
{
    const qint64 now = m_clock();
    for (const QString &key : {pairKey(user, address), addressKey(address)}) {
        Key &k = m_keys[key];
        --k.running;
        if (failed) {
            ++k.failures;
            k.lastFailure = now;
            // With 10 free failures, an address's 11th gives counted = 1 and so the first delay; a
            // pair's first failure already does.
            const int counted = k.failures - freeFailures(key);
            k.notBefore = counted > 0 ? now + delayAfter(counted) : 0;
        } else if (isPair(key)) {
            k.failures = 0;
            k.notBefore = 0;
        }
    }
    // The next attempt starts from the event loop, not inside the one that just ended.
    QTimer::singleShot(0, this, &SignInThrottle::pump);
}

qint64 SignInThrottle::delayFor(const QString &user, const QString &address) const
{
    qint64 delay = 0;
    for (const QString &key : {pairKey(user, address), addressKey(address)}) {
        const auto it = m_keys.constFind(key);
        if (it != m_keys.constEnd())
            delay = qMax(delay, delayAfter(it->failures - freeFailures(key)));
    }
    return delay;
}

// With the defaults, 1, 2 and 3 failures give 500, 1000 and 2000 ms, 6 give 16000, and 7 reach
// 32000, cut to 30000. Doubling stops at the cap, so a long streak does not keep growing the
// number.
qint64 SignInThrottle::delayAfter(int failures) const
{
    if (failures <= 0)
        return 0;
    qint64 delay = m_settings.firstDelayMs;
    for (int i = 1; i < failures && delay < m_settings.maxDelayMs; ++i)
        delay *= 2;
    return qMin<qint64>(delay, m_settings.maxDelayMs);
}

void SignInThrottle::forgetOld()
{
    const qint64 now = m_clock();
    const bool crowded = m_keys.size() > kMaxKeys;
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        const Key &k = it.value();
        const bool quiet = k.failures == 0 || now - k.lastFailure > m_settings.forgetAfterMs;
        const bool letGo = crowded && isPair(it.key());
        // A running key must stay, since finish() counts it down, and so must one whose delay is
        // not over, or dropping it would cut the wait short.
        if (!k.running && (quiet || letGo) && k.notBefore <= now)
            it = m_keys.erase(it);
        else
            ++it;
    }
}
