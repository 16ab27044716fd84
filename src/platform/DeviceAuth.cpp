/*
 * Checks the user's finger through fprintd on the system bus. authenticate() finds the default
 * reader, listens for its VerifyStatus signal, claims it and starts the check; verifyStatus() then
 * takes the daemon's reports. Each ending, cancel() and the destructor included, goes through
 * finish(), which frees the reader and hands over the verdict.
 */
#include "DeviceAuth.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("net.reactivated.Fprint");
const QString kManagerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString kManager = QStringLiteral("net.reactivated.Fprint.Manager");
const QString kDevice = QStringLiteral("net.reactivated.Fprint.Device");

QString userName()
{
    const passwd *pw = ::getpwuid(::getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

} // namespace

FprintdDeviceAuth::FprintdDeviceAuth(QObject *parent)
    : DeviceAuth(parent)
{ }

FprintdDeviceAuth::~FprintdDeviceAuth()
{
    cancel();
}

QString FprintdDeviceAuth::defaultDevice() const
{
    QDBusInterface manager(kService, kManagerPath, kManager, QDBusConnection::systemBus());
    if (!manager.isValid())
        return {};
    const QDBusReply<QDBusObjectPath> device = manager.call(QStringLiteral("GetDefaultDevice"));
    // An error reply, as when there is no reader, becomes an empty path, which both callers take
    // as no device.
    return device.isValid() ? device.value().path() : QString();
}

bool FprintdDeviceAuth::available()
{
    const QString path = defaultDevice();
    if (path.isEmpty())
        return false;
    QDBusInterface device(kService, path, kDevice, QDBusConnection::systemBus());
    const QDBusReply<QStringList> fingers =
        device.call(QStringLiteral("ListEnrolledFingers"), userName());
    return fingers.isValid() && !fingers.value().isEmpty();
}

void FprintdDeviceAuth::authenticate(std::function<void(bool)> done)
{
    // An ask still under way gets its done(false) before its callback is replaced.
    cancel();
    m_done = std::move(done);
    m_device = defaultDevice();
    if (m_device.isEmpty())
        return finish(false);
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusInterface device(kService, m_device, kDevice, bus);
    // Listening starts before VerifyStart, so a report that comes at once is not missed.
    if (!bus.connect(kService, m_device, kDevice, QStringLiteral("VerifyStatus"), this,
                     SLOT(verifyStatus(QString, bool))) ||
        !QDBusReply<void>(device.call(QStringLiteral("Claim"), userName())).isValid())
        return finish(false);
    if (!QDBusReply<void>(device.call(QStringLiteral("VerifyStart"), QStringLiteral("any")))
             .isValid())
        return finish(false);
}

void FprintdDeviceAuth::verifyStatus(const QString &result, bool done)
{
    // A match ends the ask whatever the done flag says.
    if (result == QLatin1String("verify-match"))
        return finish(true);
    // A retry (a finger too quick, off centre) waits for the next touch.
    if (done)
        finish(false);
}

void FprintdDeviceAuth::cancel()
{
    if (m_done)
        finish(false);
}

void FprintdDeviceAuth::finish(bool ok)
{
    // The device is empty when no reader was found, and there is then nothing to stop or release.
    if (!m_device.isEmpty()) {
        QDBusConnection bus = QDBusConnection::systemBus();
        bus.disconnect(kService, m_device, kDevice, QStringLiteral("VerifyStatus"), this,
                       SLOT(verifyStatus(QString, bool)));
        QDBusInterface device(kService, m_device, kDevice, bus);
        device.call(QStringLiteral("VerifyStop"));
        device.call(QStringLiteral("Release"));
        m_device.clear();
    }
    // m_done is emptied before the call, so the callback runs once and may itself start a new ask.
    if (auto done = std::exchange(m_done, nullptr))
        done(ok);
}
