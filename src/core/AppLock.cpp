/*
 * Guards the app with a PIN whose hash, wrong-entry count, waiting time and lock delay live in one
 * sealed store entry, read by load() and written whole by save(). Hashing and checking run on a
 * worker thread, with the busy flag turning away further PIN requests until the result is back on
 * the owner's thread. Changing, removing and unlocking go through verify(), which enforces the
 * wait and counts wrong PINs. Outcomes reach listeners through end(), which sets the message and
 * emits finished().
 */
#include "AppLock.h"

#include "Clock.h"
#include "DeviceAuth.h"
#include "KeyVault.h"
#include "ModelLocator.h"
#include "ReplyCache.h"
#include "cls_LocalStore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

#include <sodium.h>

const QString AppLock::kEntry = QStringLiteral("app_lock");

namespace {

AppLock *g_installed = nullptr;

const QString kHash = QStringLiteral("pin_hash");
const QString kLockAfter = QStringLiteral("lock_after_ms");
const QString kFailures = QStringLiteral("failures");
const QString kWaitUntil = QStringLiteral("wait_until_ms");

// The resulting string carries its own salt and cost settings, so checking a PIN needs nothing
// else stored. It is plain ASCII, which is why Latin-1 takes it to JSON and back unchanged.
// Hashing fails if the memory it asks for cannot be had; the empty result tells keepHashOf().
QByteArray hashPin(const QByteArray &pin)
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pin.constData(), quint64(pin.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QByteArray(out);
}

bool pinMatches(const QByteArray &hash, const QByteArray &pin)
{
    return crypto_pwhash_str_verify(hash.constData(), pin.constData(), quint64(pin.size())) == 0;
}

// Runs `work` on a worker thread and hands its result to `then` on the owner's thread, as
// long as the owner lives.
template<typename Result>
void offThread(QObject *owner, std::function<Result()> work, std::function<void(Result)> then)
{
    QPointer<QObject> guard(owner);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), then = std::move(then)] {
        Result result = work();
        if (!guard)
            return;
        // The call is queued to the owner's thread, so `then` may touch the owner's members
        // without a lock. The guard is tested again there because the owner may be gone by the
        // time the call is run.
        QMetaObject::invokeMethod(guard, [guard, then, result] {
            if (guard)
                then(result);
        });
    });
}

} // namespace

AppLock::AppLock(const QString &storeFolder, KeyVault &vault, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_store(storeFolder, vault)
    , m_vault(vault)
    , m_clock(clock)
{
    // libsodium must be initialised before its other functions are used. A repeated call returns
    // 1, so a further AppLock does not warn; only a negative result is a failure.
    if (sodium_init() < 0)
        qWarning("libsodium could not start");
}

AppLock::~AppLock()
{
    // Clears the global pointer only if it points here, so destroying another instance leaves the
    // installed one in place.
    if (g_installed == this)
        g_installed = nullptr;
}

void AppLock::install(AppLock *lock)
{
    g_installed = lock;
    emit ModelLocator::instance()->appLockChanged();
}

AppLock *AppLock::installed()
{
    return g_installed;
}

bool AppLock::signInsOpen()
{
    // Sign-ins are open when no lock is installed, when the installed one has no PIN in force, or
    // when it is unlocked.
    return !g_installed || !g_installed->enabled() || !g_installed->locked();
}

void AppLock::load()
{
    const SealedStore::ReadResult read = m_store.read(kEntry);
    const QJsonObject entry = read.status == SealedStore::Status::Ok
        ? QJsonDocument::fromJson(read.plain).object()
        : QJsonObject();
    m_hash = entry.value(kHash).toString().toLatin1();
    m_lockAfterMs = qint64(entry.value(kLockAfter).toDouble());
    m_failures = entry.value(kFailures).toInt();
    m_waitUntilMs = qint64(entry.value(kWaitUntil).toDouble());
    // The locked state is not part of the entry: loading locks whenever the lock is enabled,
    // whatever the state was at the last save.
    m_locked = enabled();
    m_message.clear();
    m_deviceOffered = enabled() && m_deviceAuth && m_deviceAuth->available();
    emit changed();
}

void AppLock::setDeviceAuth(DeviceAuth *auth)
{
    m_deviceAuth = auth;
    // Worked out here as well as in load(), so the two may be called in either order.
    m_deviceOffered = enabled() && m_deviceAuth && m_deviceAuth->available();
    emit changed();
}

void AppLock::unlockWithDevice()
{
    if (m_busy || !m_locked || !m_deviceOffered)
        return;
    // The wait earned by wrong PINs holds back the device's own check too.
    if (waitMs() > 0) {
        const qint64 seconds = (waitMs() + 999) / 1000;
        return void(refuse(QStringLiteral("Too many wrong PINs. Try again in %1 s.").arg(seconds)));
    }
    // Set before the call, so that a callback run at once would still clear it last.
    setBusy(true);
    m_deviceAuth->authenticate([guard = QPointer<AppLock>(this)](bool ok) {
        if (!guard)
            return;
        guard->setBusy(false);
        if (!ok)
            return guard->end(false,
                              QStringLiteral("The device did not recognise you. Enter "
                                             "your PIN."));
        // The owner has shown who they are: the count of wrong PINs starts again.
        guard->m_locked = false;
        guard->m_failures = 0;
        guard->m_waitUntilMs = 0;
        guard->save();
        guard->end(true);
    });
}

qint64 AppLock::waitMs() const
{
    return qMax<qint64>(0, m_waitUntilMs - m_clock.nowMs());
}

bool AppLock::validPin(const QString &pin)
{
    if (pin.size() < kMinDigits || pin.size() > kMaxDigits)
        return false;
    // Compared with '0' and '9' because QChar::isDigit() would also accept the digits of other
    // scripts.
    for (QChar c : pin) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool AppLock::refuse(const QString &message)
{
    end(false, message);
    return false;
}

void AppLock::setPin(const QString &pin, const QString &repeat)
{
    if (m_busy)
        return;
    // A PIN that is set is changed with the current one, not replaced.
    if (enabled())
        return void(refuse(QStringLiteral("Enter the current PIN to change it.")));
    if (!validPin(pin))
        return void(refuse(QStringLiteral("The PIN must be 4 to 8 digits.")));
    if (pin != repeat)
        return void(refuse(QStringLiteral("The two PINs are not the same.")));
    keepHashOf(pin);
}

void AppLock::changePin(const QString &current, const QString &pin, const QString &repeat)
{
    if (m_busy)
        return;
    // Without a PIN there is nothing to check `current` against, so it is ignored and this becomes
    // a first setting.
    if (!enabled())
        return setPin(pin, repeat);
    // The new PIN is checked before the current one is verified, so a typing slip in it costs no
    // hashing and no failed attempt.
    if (!validPin(pin))
        return void(refuse(QStringLiteral("The PIN must be 4 to 8 digits.")));
    if (pin != repeat)
        return void(refuse(QStringLiteral("The two PINs are not the same.")));
    verify(current, [this, pin](bool match) {
        if (match)
            keepHashOf(pin);
    });
}

void AppLock::removePin(const QString &current)
{
    if (m_busy || !enabled())
        return;
    verify(current, [this](bool match) {
        if (!match)
            return;
        m_hash.clear();
        m_locked = false;
        end(save());
    });
}

void AppLock::unlock(const QString &pin)
{
    if (m_busy || !enabled())
        return;
    verify(pin, [this](bool match) {
        if (!match)
            return;
        m_locked = false;
        end(true);
    });
}

// Calls `then` only after a match. A running wait ends in refuse() and a mismatch in wrongPin();
// both emit finished(false), so callers need not report these themselves.
void AppLock::verify(const QString &pin, std::function<void(bool)> then)
{
    if (waitMs() > 0) {
        // Rounded up, so a running wait is never shown as 0 s: 1 ms gives 1 and 1500 ms gives 2499
        // / 1000 = 2.
        const qint64 seconds = (waitMs() + 999) / 1000;
        return void(refuse(QStringLiteral("Too many wrong PINs. Try again in %1 s.").arg(seconds)));
    }
    setBusy(true);
    // The worker gets its own copies and reads no member, as the members belong to the owner's
    // thread.
    const QByteArray hash = m_hash;
    const QByteArray given = pin.toUtf8();
    offThread<bool>(
        this, [hash, given] { return pinMatches(hash, given); },
        [this, then = std::move(then)](bool match) {
            // Cleared before `then` runs, because changePin() goes on to keepHashOf(), which sets
            // it again for its own work.
            setBusy(false);
            if (!match)
                return wrongPin();
            if (m_failures != 0) {
                m_failures = 0;
                m_waitUntilMs = 0;
                save();
            }
            then(true);
        });
}

void AppLock::wrongPin()
{
    ++m_failures;
    const int over = m_failures - kFreeFailures;
    // The wait doubles with each failure past the free ones: over = 0 gives kFirstWaitMs, 1 twice
    // that, 3 eight times. The shift stops growing at 20, which keeps a long run of failures from
    // overflowing it. The end is stored as a point in time, so load() picks up a wait still
    // running.
    if (over >= 0)
        m_waitUntilMs = m_clock.nowMs() + (kFirstWaitMs << qMin(over, 20));
    save();
    end(false,
        over >= 0 ? QStringLiteral("Wrong PIN. Try again in %1 s.").arg(waitMs() / 1000)
                  : QStringLiteral("Wrong PIN."));
}

void AppLock::keepHashOf(const QString &pin)
{
    setBusy(true);
    const QByteArray given = pin.toUtf8();
    offThread<QByteArray>(
        this, [given] { return hashPin(given); },
        [this](const QByteArray &hash) {
            setBusy(false);
            if (hash.isEmpty())
                return void(refuse(QStringLiteral("The PIN could not be kept.")));
            // save() writes m_hash, so the new hash must be in place first; the old one is kept to
            // go back to if writing fails. The locked flag is not touched: setting a PIN does not
            // lock the app by itself.
            const QByteArray before = m_hash;
            m_hash = hash;
            m_failures = 0;
            m_waitUntilMs = 0;
            if (!save()) {
                m_hash = before;
                return void(refuse(QStringLiteral("The PIN could not be kept.")));
            }
            end(true);
        });
}

bool AppLock::setLockAfterMinutes(int minutes)
{
    if (minutes != 0 && minutes != 1 && minutes != 5 && minutes != 15)
        return false;
    // 5 minutes become 300000 ms. With 0, each return from the background locks, since no time
    // away is too short.
    m_lockAfterMs = qint64(minutes) * 60000;
    emit changed();
    return save();
}

void AppLock::forgotPin()
{
    // Whoever holds the device without the PIN gets the profiles alone: every remembered
    // sign-in, every kept reply, the lock and the cache go.
    cls_LocalStore profiles(m_store.folder(), m_vault);
    // The cached replies are cleared by server and customer ID, so the profiles are read for
    // these; the profiles themselves stay.
    for (const QJsonValue &p : profiles.readCompanies()) {
        const QJsonObject profile = p.toObject();
        ReplyCache::application().clearProfile(
            profile.value(QLatin1String("server_address")).toString(),
            profile.value(QLatin1String("cust_id")).toString());
    }
    profiles.forgetAllLogins();
    QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    if (cache.exists())
        cache.removeRecursively();
    // The lock delay is not reset, so save() keeps the chosen one for a later PIN.
    m_hash.clear();
    m_failures = 0;
    m_waitUntilMs = 0;
    m_locked = false;
    end(save());
}

void AppLock::openSetup()
{
    m_setupOpen = true;
    m_message.clear();
    emit changed();
}

void AppLock::closeSetup()
{
    m_setupOpen = false;
    m_message.clear();
    emit changed();
}

void AppLock::wentToBackground()
{
    m_backgroundSinceMs = m_clock.nowMs();
}

void AppLock::cameBack()
{
    if (m_backgroundSinceMs < 0)
        return;
    const qint64 away = m_clock.nowMs() - m_backgroundSinceMs;
    // Back to -1, the mark for "not in the background", so a second call without a new
    // wentToBackground() does nothing.
    m_backgroundSinceMs = -1;
    // The limit itself counts: with a delay of 60000 ms, 59999 ms away stays open and 60000 locks.
    // An app already locked keeps its message.
    if (enabled() && !m_locked && away >= m_lockAfterMs) {
        m_locked = true;
        m_message.clear();
        emit changed();
    }
}

bool AppLock::save()
{
    QJsonObject entry;
    // Left out when no PIN is in force; as the entry is written whole, this is also how removing a
    // PIN takes the old hash out of the store.
    if (enabled())
        entry.insert(kHash, QString::fromLatin1(m_hash));
    entry.insert(kLockAfter, double(m_lockAfterMs));
    entry.insert(kFailures, m_failures);
    entry.insert(kWaitUntil, double(m_waitUntilMs));
    return m_store.write(kEntry, QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

void AppLock::setBusy(bool busy)
{
    m_busy = busy;
    emit changed();
}

void AppLock::end(bool ok, const QString &message)
{
    // Set before both signals, so their handlers read the new message; a success clears an old
    // one.
    m_message = ok ? QString() : message;
    emit changed();
    emit finished(ok);
}
