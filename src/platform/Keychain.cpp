/*
 * Asks the platform keychain through QtKeychain, one job per read or write, each raced against a
 * timer: the first of the two reaches the caller's callback and the other is ignored. A read that
 * ends in "entry not found" goes on to confirmMissing(), which on desktop Linux searches the
 * Secret Service before passing an answer on. Jobs, watchers and connections belong to the
 * keychain object, so destroying it ends the callbacks.
 */
#include "Keychain.h"

#include <QTimer>

#include <qt6keychain/keychain.h>

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#define REVEZ_SECRET_SERVICE 1
#endif

#include <memory>

namespace {

// Calls `done` once: with the first of the answer and the time-out.
template<typename Done>
auto once(Done done)
{
    auto answered = std::make_shared<bool>(false);
    // The flag is shared because the timer and the job's handler each hold a copy of this
    // function, and each must see that the other has answered.
    return [answered, done](auto... args) {
        if (*answered)
            return;
        *answered = true;
        done(args...);
    };
}

} // namespace

DeviceKeychain::DeviceKeychain(QString service, QObject *parent)
    : Keychain(parent)
    , m_service(std::move(service))
{ }

void DeviceKeychain::read(const QString &name, ReadDone done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(name);
    const auto finish =
        once([done](Answer answer, const QByteArray &secret) { done(answer, secret); });
    // The timer is tied to the job and goes with it. A time-out does not stop the job: it may
    // still finish later, and its answer is then dropped.
    QTimer::singleShot(m_timeoutMs, job, [finish] { finish(Answer::Unavailable, QByteArray()); });
    connect(job, &QKeychain::Job::finished, this, [this, job, name, finish] {
        switch (job->error()) {
        case QKeychain::NoError:
            finish(Answer::Found, job->binaryData());
            break;
        case QKeychain::EntryNotFound:
            // The search brings its own time limit, since the timer above ends with the job.
            confirmMissing(name, [finish](Answer answer) { finish(answer, QByteArray()); });
            break;
        default:
            finish(Answer::Unavailable, QByteArray());
            break;
        }
    });
    job->start();
}

void DeviceKeychain::write(const QString &name, const QByteArray &secret, WriteDone done)
{
    auto *job = new QKeychain::WritePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(name);
    job->setBinaryData(secret);
    const auto finish = once([done](bool written) { done(written); });
    QTimer::singleShot(m_timeoutMs, job, [finish] { finish(false); });
    connect(job, &QKeychain::Job::finished, this,
            [job, finish] { finish(job->error() == QKeychain::NoError); });
    job->start();
}

void DeviceKeychain::confirmMissing(const QString &name, const std::function<void(Answer)> &done)
{
#ifdef REVEZ_SECRET_SERVICE
    // The Secret Service lists matching items, the locked ones apart: "not found" is only
    // true when neither list holds the entry. The attributes are those QtKeychain stores.
    using Attributes = QMap<QString, QString>;
    // Qt can put the map into a D-Bus message only once its type is registered; the static does
    // this on the first search.
    static const bool registered = [] {
        qDBusRegisterMetaType<Attributes>();
        return true;
    }();
    Q_UNUSED(registered);
    QDBusMessage search = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    search << QVariant::fromValue(
        Attributes {{QStringLiteral("server"), m_service}, {QStringLiteral("user"), name}});
    auto *watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(search, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done] {
        watcher->deleteLater();
        const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> reply = *watcher;
        // With no unlocked match but one locked match the entry exists, so the answer is
        // Unavailable. A failed or timed-out search proves nothing and gives the same.
        const bool none =
            !reply.isError() && reply.argumentAt<0>().isEmpty() && reply.argumentAt<1>().isEmpty();
        done(none ? Answer::NotFound : Answer::Unavailable);
    });
#else
    Q_UNUSED(name);
    QTimer::singleShot(0, this, [done] { done(Answer::NotFound); });
#endif
}
