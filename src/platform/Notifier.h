#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

// The device's notifications: one notification per key (a list), shown again in place of
// the one shown before for that key, never piled up; activating it is reported with its
// key. Where no notification service answers, nothing is shown and nothing is said.
class Notifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether a notification service answers.
    virtual bool available() const = 0;
    // Shows `body` under `title` as the notification of `key`, replacing the one of that key.
    virtual void show(const QString &key, const QString &title, const QString &body) = 0;
    // Takes the notification of `key` away, if it shows.
    virtual void withdraw(const QString &key) = 0;

signals:
    // The user activated the notification of `key`.
    void activated(const QString &key);
    void availableChanged();
};

// The desktop's notification service, org.freedesktop.Notifications on the session bus.
// Every call is asynchronous: the user-interface thread never waits for the bus. With no
// session bus, or no service on it, it stays unavailable.
class DesktopNotifier : public Notifier
{
    Q_OBJECT

public:
    explicit DesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                             QObject *parent = nullptr);

    bool available() const override { return m_available; }
    void show(const QString &key, const QString &title, const QString &body) override;
    void withdraw(const QString &key) override;
    // The service's number of the notification shown for `key`; 0 until it has answered.
    uint idOf(const QString &key) const { return m_shown.value(key).id; }

    static QString serviceName() { return QStringLiteral("org.freedesktop.Notifications"); }
    static QString objectPath() { return QStringLiteral("/org/freedesktop/Notifications"); }
    // The application's name as the service shows it.
    static QString appName() { return QStringLiteral("RevezEzazid"); }

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Shown
    {
        uint id = 0; // the service's number, 0 until it answered
        bool out = false; // a Notify call is on its way
        bool again = false; // shown again while the call was out: send the latest after it
        QString title;
        QString body;
    };
    void probe();
    void setAvailable(bool available);
    void notify(const QString &key);

    QDBusConnection m_bus;
    bool m_available = false;
    QHash<QString, Shown> m_shown;
};

// Shows nothing: where the device has no notifications.
class SilentNotifier : public Notifier
{
    Q_OBJECT

public:
    using Notifier::Notifier;
    bool available() const override { return false; }
    void show(const QString &, const QString &, const QString &) override { }
    void withdraw(const QString &) override { }
};
