#include "SignInThrottle.h"

#include <QPointer>
#include <QSet>

namespace {

// More names than this and the quiet ones are let go, so that made-up names cannot grow
// the table without end.
constexpr int kMaxKeys = 50000;

QString userKey(const QString &user)
{
    return QStringLiteral("u:") + user;
}

QString addressKey(const QString &address)
{
    return QStringLiteral("a:") + address;
}

} // namespace

SignInThrottle::SignInThrottle(const Settings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SignInThrottle::pump);
}

bool SignInThrottle::submit(const QString &user, const QString &address, Attempt attempt)
{
    int forUser = 0, forAddress = 0;
    for (const Pending &p : std::as_const(m_waiting)) {
        forUser += p.user == user;
        forAddress += p.address == address;
    }
    if (m_waiting.size() >= m_settings.maxWaiting || forUser >= m_settings.maxWaitingPerName ||
        forAddress >= m_settings.maxWaitingPerAddress)
        return false;
    m_waiting.append({user, address, std::move(attempt)});
    pump();
    return true;
}

void SignInThrottle::pump()
{
    forgetOld();
    const qint64 now = m_clock.elapsed();
    // A key an earlier attempt waits on holds every later attempt that shares it.
    QSet<QString> held;
    qint64 next = -1;
    for (qsizetype i = 0; i < m_waiting.size();) {
        const QString u = userKey(m_waiting[i].user);
        const QString a = addressKey(m_waiting[i].address);
        m_keys[u];
        m_keys[a];
        Key &forUser = *m_keys.find(u);
        Key &forAddress = *m_keys.find(a);
        // A key waits out its delay, and with a failure streak lets one attempt through at
        // a time; only the keys that wait hold the attempts behind.
        const bool userWaits =
            held.contains(u) || forUser.notBefore > now || (forUser.running && forUser.failures);
        const bool addressWaits = held.contains(a) || forAddress.notBefore > now ||
            (forAddress.running && forAddress.failures);
        for (const Key *k : {&forUser, &forAddress}) {
            if (k->notBefore > now)
                next = next < 0 ? k->notBefore : qMin(next, k->notBefore);
        }
        if (userWaits || addressWaits) {
            if (userWaits)
                held << u;
            if (addressWaits)
                held << a;
            ++i;
            continue;
        }
        ++forUser.running;
        ++forAddress.running;
        if (forUser.failures)
            held << u;
        if (forAddress.failures)
            held << a;
        Pending run = m_waiting.takeAt(i);
        run.attempt([guard = QPointer<SignInThrottle>(this), user = run.user,
                     address = run.address](bool failed) {
            if (guard)
                guard->finish(user, address, failed);
        });
    }
    if (next >= 0)
        m_timer.start(int(qMax<qint64>(0, next - now)));
}

void SignInThrottle::finish(const QString &user, const QString &address, bool failed)
{
    const qint64 now = m_clock.elapsed();
    for (const QString &key : {userKey(user), addressKey(address)}) {
        Key &k = m_keys[key];
        --k.running;
        if (failed) {
            ++k.failures;
            k.lastFailure = now;
            k.notBefore = now + delayAfter(k.failures);
        } else if (key.startsWith(QLatin1String("u:"))) {
            k.failures = 0;
            k.notBefore = 0;
        }
    }
    // The next attempt starts from the event loop, not inside the one that just ended.
    QTimer::singleShot(0, this, &SignInThrottle::pump);
}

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
    const qint64 now = m_clock.elapsed();
    const bool crowded = m_keys.size() > kMaxKeys;
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        const Key &k = it.value();
        const bool quiet = k.failures == 0 || now - k.lastFailure > m_settings.forgetAfterMs;
        const bool letGo = crowded && it.key().startsWith(QLatin1String("u:"));
        if (!k.running && (quiet || letGo) && k.notBefore <= now)
            it = m_keys.erase(it);
        else
            ++it;
    }
}
