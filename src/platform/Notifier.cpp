/*
 * Keeps one entry per key in m_shown and turns show() and withdraw() into D-Bus calls to the
 * notification service. The number in a Notify reply is stored in the entry, so that the next
 * Notify for the key can replace that notification, and so that the service's signals, which carry
 * only numbers, can be matched back to keys. A change of the service's owner empties the entries;
 * show() does nothing until a service has answered the probe.
 */
#include "Notifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QVariantMap>

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The one action: the service's default, a click on the notification itself.
const QString kDefaultAction = QStringLiteral("default");

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent)
    : Notifier(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    auto *watcher = new QDBusServiceWatcher(serviceName(), m_bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &owner) {
                // A new service knows none of the old one's numbers.
                m_shown.clear();
                // An empty owner means the name has left the bus; otherwise the new owner has to
                // answer first.
                if (owner.isEmpty())
                    setAvailable(false);
                else
                    probe();
            });
    // Signals are taken only from the service's owner, and only for our own numbers.
    m_bus.connect(serviceName(), objectPath(), kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(serviceName(), objectPath(), kInterface, QStringLiteral("NotificationClosed"),
                  this, SLOT(onNotificationClosed(uint, uint)));
    probe();
}

void DesktopNotifier::probe()
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), kInterface,
                                                       QStringLiteral("GetServerInformation"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // Only success or failure counts; the content of the reply is not read.
        setAvailable(!w->isError());
    });
}

void DesktopNotifier::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    emit availableChanged();
}

void DesktopNotifier::show(const QString &key, const QString &title, const QString &body)
{
    if (!m_available)
        return;
    // A new key starts with number 0; a known one keeps its number and gets the new text.
    Shown &s = m_shown[key];
    s.title = title;
    s.body = body;
    if (s.out) {
        // The number to replace is not known yet: the latest goes once it is.
        s.again = true;
        return;
    }
    notify(key);
}

void DesktopNotifier::notify(const QString &key)
{
    Shown &s = m_shown[key];
    s.out = true;
    s.again = false;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), kInterface,
                                                       QStringLiteral("Notify"));
    // The service expects the urgency as a single byte, hence the uchar.
    QVariantMap hints {{QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
    // The desktop finds the application's name and icon by its desktop entry.
    const QString entry = QGuiApplication::desktopFileName();
    if (!entry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), entry);
    // Number 0 asks for a new notification, another number replaces that one. The actions go as
    // pairs of name and label, and -1 leaves the display time to the service.
    call << appName() << s.id << entry << s.title << s.body
         << QStringList {kDefaultAction, QStringLiteral("Open")} << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                const auto it = m_shown.find(key);
                if (it == m_shown.end())
                    return; // withdrawn, or the service changed, meanwhile
                it->out = false;
                // After an error the earlier number stays, so the next call still tries to replace
                // that notification.
                if (!reply.isError())
                    it->id = reply.value();
                // Runs after the number is stored, so the repeat replaces the right one. Example:
                // A is sent, then B and C are shown before the reply; the reply brings 7, and one
                // more call puts C in place of 7, without B being sent.
                if (it->again)
                    notify(key);
            });
}

void DesktopNotifier::withdraw(const QString &key)
{
    const auto it = m_shown.find(key);
    if (it == m_shown.end())
        return;
    // Copied first, because erasing the entry invalidates the iterator.
    const uint id = it->id;
    m_shown.erase(it);
    if (id == 0 || !m_available)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << id;
    m_bus.asyncCall(call);
}

void DesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    if (id == 0 || action != kDefaultAction)
        return;
    // The service may also signal for other applications' notifications; a number not found here
    // is ignored.
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (it->id == id) {
            emit activated(it.key());
            return;
        }
    }
}

void DesktopNotifier::onNotificationClosed(uint id, uint)
{
    // Closed on the desktop: the next one of its key is a new notification.
    for (auto it = m_shown.begin(); it != m_shown.end(); ++it) {
        // An entry with a call out has to stay: the reply looks it up to store its number, and
        // newer text may be waiting in it.
        if (it->id == id && !it->out) {
            m_shown.erase(it);
            return;
        }
    }
}
