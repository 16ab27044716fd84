/*
 * Fetches the desktop's colour scheme over the session bus and follows its changes. read()
 * subscribes to the change signal and sends an asynchronous query; the reply and later signals
 * both end in take(), which unwraps the value, maps it to a Scheme and announces it only if it
 * differs.
 */
#include "SystemColorScheme.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read answers a variant holding the value's variant; SettingChanged gives the value's.
QVariant unwrap(QVariant value)
{
    // Peels one wrapper per pass and stops at the first plain value; the bound of four keeps odd
    // nesting from looping on.
    for (int depth = 0; depth < 4; ++depth) {
        if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        else if (value.userType() == qMetaTypeId<QDBusArgument>())
            value = qdbus_cast<QDBusVariant>(value.value<QDBusArgument>()).variant();
        else
            break;
    }
    return value;
}

} // namespace

SystemColorScheme::SystemColorScheme(QObject *parent)
    : QObject(parent)
{ }

void SystemColorScheme::read()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribing before asking leaves no gap in which a change is missed. A failed connect leaves
    // the flag false, so the next read() tries again; a successful one is not repeated, which
    // would run the slot twice per signal.
    if (!m_listening) {
        m_listening = bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"),
                                  this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kGroup << kKey;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QDBusVariant> reply = *w;
        // An error, such as the five-second timeout, keeps the scheme last known.
        if (!reply.isError())
            take(reply.value().variant());
        w->deleteLater();
    });
}

void SystemColorScheme::settingChanged(const QString &group, const QString &key,
                                       const QDBusVariant &value)
{
    if (group == kGroup && key == kKey)
        take(value.variant());
}

void SystemColorScheme::take(const QVariant &value)
{
    bool ok = false;
    const uint n = unwrap(value).toUInt(&ok);
    // A value that is no number, or say 3, counts as NoPreference.
    const Scheme scheme = !ok ? NoPreference : n == 1 ? Dark : n == 2 ? Light : NoPreference;
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    emit schemeChanged();
}
