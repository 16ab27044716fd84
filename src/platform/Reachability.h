#pragma once

#include <QObject>
#include <QString>

// Whether the device has a network at all. Only a clear "no network" counts as offline:
// where the platform cannot tell (no backend loads, or it reports unknown), the device is
// taken to be online, so requests go out as they always did.
class Reachability : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool offline() const = 0;
    // Whether a request to this server cannot go out now: the device is offline and the
    // server is not on the device itself (a loopback address, as the demo server's).
    virtual bool cutOff(const QString &server) const { return offline() && !onDevice(server); }
    static bool onDevice(const QString &server);

signals:
    void changed();
};

// The device's: Qt's network information (the NetworkManager backend on Linux, or the
// GLib one), loaded some seconds after it is first asked, once the start and the change
// from the splash are over, so that it costs them nothing.
class DeviceReachability : public Reachability
{
    Q_OBJECT

public:
    static constexpr int kLoadDelayMs = 5000;
    explicit DeviceReachability(QObject *parent = nullptr);
    bool offline() const override { return m_offline; }

private:
    void load();
    void update();

    bool m_offline = false;
};
