#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Paces sign-in attempts by user name and by client address. After each wrong password
// the next attempt for that name, and from that address, waits longer (doubling up to a
// cap). While a name or address has wrong passwords to its account, its attempts run one
// at a time in the order they came, so parallel guesses gain nothing; without any they
// run side by side. The wait is a timer: other requests go on meanwhile. A failure streak is
// forgotten after a quiet spell; a right password clears the name's streak (the address's only
// fades, so an account of one's own does not buy fresh guesses at another).
class SignInThrottle : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        // The wait after the first wrong password; it doubles with each further one.
        int firstDelayMs = 500;
        int maxDelayMs = 30000;
        // A streak this old since its last failure starts over.
        int forgetAfterMs = 15 * 60 * 1000;
        // Attempts waiting at once, per name, per address and in all; beyond, refused at
        // once. An address may stand for many people behind one router.
        int maxWaitingPerName = 8;
        int maxWaitingPerAddress = 32;
        int maxWaiting = 256;
    };

    // Reports how an attempt ended: failed means a wrong password or an unknown user.
    using Done = std::function<void(bool failed)>;
    using Attempt = std::function<void(Done done)>;

    explicit SignInThrottle(const Settings &settings, QObject *parent = nullptr);

    // Runs the attempt when its turn comes; false (and it never runs) when too many wait.
    bool submit(const QString &user, const QString &address, Attempt attempt);

private:
    struct Key
    {
        int failures = 0;
        qint64 notBefore = 0;
        qint64 lastFailure = 0;
        int running = 0;
    };
    struct Pending
    {
        QString user;
        QString address;
        Attempt attempt;
    };

    void pump();
    void finish(const QString &user, const QString &address, bool failed);
    qint64 delayAfter(int failures) const;
    void forgetOld();

    Settings m_settings;
    QElapsedTimer m_clock;
    QHash<QString, Key> m_keys; // "u:" + name, "a:" + address
    QList<Pending> m_waiting;
    QTimer m_timer;
};
