#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Paces sign-in attempts by the pair of user name and client address, and by address.
// After each wrong password the next attempt of that name from that address waits longer
// (doubling up to a cap); the same name from another address does not wait, so guesses at
// an account cannot lock its owner out. An address is slowed in the same way once it has
// spent a few wrong passwords, whatever the names, so one address cannot try name after
// name. While a pair, or a slowed address, has wrong passwords to its account, its attempts
// run one at a time in the order they came, so parallel guesses gain nothing; without any
// they run side by side. The wait is a timer: other requests go on meanwhile. A failure
// streak is forgotten after a quiet spell; a right password clears the pair's streak (the
// address's only fades, so an account of one's own does not buy fresh guesses at another).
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
        // Wrong passwords from one address, for any names, before the address itself
        // waits; until then only the pair waits. An address may stand for many people
        // behind one router.
        int freeFailuresPerAddress = 10;
        // Attempts waiting at once, per pair, per address and in all; beyond, refused at
        // once.
        int maxWaitingPerPair = 8;
        int maxWaitingPerAddress = 32;
        int maxWaiting = 256;
    };

    // Reports how an attempt ended: failed means a wrong password or an unknown user.
    using Done = std::function<void(bool failed)>;
    using Attempt = std::function<void(Done done)>;
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    // Without a clock, the throttle keeps its own.
    explicit SignInThrottle(const Settings &settings, QObject *parent = nullptr, Clock clock = {});

    // Runs the attempt when its turn comes; false (and it never runs) when too many wait.
    bool submit(const QString &user, const QString &address, Attempt attempt);

    // Starts every attempt whose turn has come; it is called whenever a wait may have ended.
    void pump();

    // What the next attempt of the name from the address is to wait after the last wrong
    // password: the longer of the pair's and the address's delays, 0 when neither has one.
    qint64 delayFor(const QString &user, const QString &address) const;
    int waiting() const { return int(m_waiting.size()); }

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

    void finish(const QString &user, const QString &address, bool failed);
    qint64 delayAfter(int failures) const;
    // The failures before a key's wait begins.
    int freeFailures(const QString &key) const;
    void forgetOld();

    Settings m_settings;
    QElapsedTimer m_elapsed;
    Clock m_clock;
    QHash<QString, Key> m_keys; // pairKey(), "a:" + address
    QList<Pending> m_waiting;
    QTimer m_timer;
};
