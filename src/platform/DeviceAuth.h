#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The device's own check of its owner (a fingerprint, a face), where it has one. The app
// lock offers it beside the PIN; without one, only the PIN is asked.
class DeviceAuth : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The device can check its owner now: a reader is there and holds an enrolled finger.
    virtual bool available() = 0;
    // Asks the owner; done(true) once the device vouched for them, done(false) when it
    // did not, the owner gave up, or the device failed. Called once.
    virtual void authenticate(std::function<void(bool)> done) = 0;
    // Ends an ask under way without a verdict (done(false)).
    virtual void cancel() = 0;
};

// No device check: the PIN alone.
class NoDeviceAuth : public DeviceAuth
{
    Q_OBJECT

public:
    using DeviceAuth::DeviceAuth;
    bool available() override { return false; }
    void authenticate(std::function<void(bool)> done) override { done(false); }
    void cancel() override { }
};

// Linux: the fingerprint daemon (fprintd) on the system bus, for the user this process
// runs as. Unavailable when the daemon does not answer, has no reader, or the user has
// no finger enrolled.
class FprintdDeviceAuth : public DeviceAuth
{
    Q_OBJECT

public:
    explicit FprintdDeviceAuth(QObject *parent = nullptr);
    ~FprintdDeviceAuth() override;
    bool available() override;
    void authenticate(std::function<void(bool)> done) override;
    void cancel() override;

private slots:
    void verifyStatus(const QString &result, bool done);

private:
    QString defaultDevice() const;
    void finish(bool ok);

    QString m_device; // the reader's object path while an ask is under way
    std::function<void(bool)> m_done;
};
