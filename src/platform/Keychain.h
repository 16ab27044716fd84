#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// The device's keychain, asked without waiting: each answer comes later, through its
// callback, on the thread that asked, and never after the keychain object is gone.
class Keychain : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        Found, // the secret is there
        NotFound, // the keychain answered and holds no such secret, locked or not
        Unavailable, // locked, refused, timed out, no keychain service: nothing is known
    };
    using ReadDone = std::function<void(Answer, const QByteArray &)>;
    using WriteDone = std::function<void(bool written)>;

    using QObject::QObject;
    virtual void read(const QString &name, ReadDone done) = 0;
    virtual void write(const QString &name, const QByteArray &secret, WriteDone done) = 0;
};

// The platform keychain, through QtKeychain. A locked keychain can answer "not found" for
// a secret it holds, so that answer counts only when the keychain's service confirms that
// it holds no such entry, locked or unlocked; otherwise it is "unavailable".
class DeviceKeychain : public Keychain
{
    Q_OBJECT

public:
    explicit DeviceKeychain(QString service = QStringLiteral("RevezEzazid"),
                            QObject *parent = nullptr);
    void read(const QString &name, ReadDone done) override;
    void write(const QString &name, const QByteArray &secret, WriteDone done) override;

    // Time allowed for one answer, a prompt to unlock included.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

private:
    void confirmMissing(const QString &name, const std::function<void(Answer)> &done);

    QString m_service;
    int m_timeoutMs = 30000;
};
