#pragma once

#include <QObject>

// Whether the device has a network at all. Only a clear "no network" counts as offline:
// where the platform cannot tell (no backend loads, or it reports unknown), the device is
// taken to be online, so requests go out as they always did.
class Reachability : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool offline() const = 0;

signals:
    void changed();
};

// The device's: Qt's network information (the NetworkManager backend on Linux), loaded
// on first use.
class DeviceReachability : public Reachability
{
    Q_OBJECT

public:
    explicit DeviceReachability(QObject *parent = nullptr);
    bool offline() const override { return m_offline; }

private:
    void update();

    bool m_offline = false;
};
