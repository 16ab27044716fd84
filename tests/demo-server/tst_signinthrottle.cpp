// The sign-in throttle on a clock of the test's own: who waits after wrong passwords, for
// how long, and who does not. No attempt hashes anything; each ends when the test says.
#include "SignInThrottle.h"

#include <QCoreApplication>
#include <QTest>

namespace {

const QString kAttacker = QStringLiteral("10.0.0.66");
const QString kOwnerAddress = QStringLiteral("10.0.0.7");

} // namespace

class TestSignInThrottle : public QObject
{
    Q_OBJECT

    struct Started
    {
        QString user;
        QString address;
        SignInThrottle::Done done;
    };

    qint64 m_now = 0;
    QList<Started> m_started;
    std::unique_ptr<SignInThrottle> m_throttle;

    static SignInThrottle::Settings settings()
    {
        SignInThrottle::Settings s;
        s.firstDelayMs = 100;
        s.maxDelayMs = 400;
        s.forgetAfterMs = 10000;
        s.freeFailuresPerAddress = 2;
        return s;
    }

    void make(const SignInThrottle::Settings &s = settings())
    {
        m_now = 0;
        m_started.clear();
        m_throttle = std::make_unique<SignInThrottle>(s, nullptr, [this] { return m_now; });
    }

    bool submit(const QString &user, const QString &address)
    {
        return m_throttle->submit(user, address, [this, user, address](SignInThrottle::Done done) {
            m_started.append({user, address, std::move(done)});
        });
    }

    // Lets the event loop run what the throttle queued, and the throttle look at the clock.
    void settle()
    {
        QCoreApplication::processEvents();
        m_throttle->pump();
    }

    void advanceTo(qint64 ms)
    {
        m_now = ms;
        settle();
    }

    // Ends the oldest attempt under way.
    void end(bool failed)
    {
        QVERIFY(!m_started.isEmpty());
        m_started.takeFirst().done(failed);
        settle();
    }

    // One attempt of the pair from submission to its end, at once: it must not wait.
    void attemptNow(const QString &user, const QString &address, bool failed)
    {
        const qsizetype before = m_started.size();
        QVERIFY(submit(user, address));
        settle();
        QCOMPARE(m_started.size(), before + 1);
        QCOMPARE(m_started.last().user, user);
        m_started.last().done(failed);
        m_started.removeLast();
        settle();
    }

    // The attempt waits until `at` and not a millisecond less.
    void startsAt(qint64 at)
    {
        const qsizetype before = m_started.size();
        advanceTo(at - 1);
        QCOMPARE(m_started.size(), before);
        advanceTo(at);
        QCOMPARE(m_started.size(), before + 1);
    }

private slots:
    void init() { make(); }

    void wrongPasswordsWaitLongerEachTime()
    {
        // Each wrong password doubles the next attempt's wait, up to the cap; the first
        // attempt waits for nothing.
        attemptNow("manager", kAttacker, true);
        QCOMPARE(m_throttle->delayFor("manager", kAttacker), 100);
        const qint64 expected[] = {100, 200, 400, 400};
        for (qint64 wait : expected) {
            const qint64 failedAt = m_now;
            QVERIFY(submit("manager", kAttacker));
            startsAt(failedAt + wait);
            end(true);
        }
        QCOMPARE(m_throttle->delayFor("manager", kAttacker), 400);
    }

    void theOwnerFromAnotherAddressDoesNotWait()
    {
        for (int i = 0; i < 4; ++i) {
            QVERIFY(submit("manager", kAttacker));
            advanceTo(m_now + 1000);
            end(true);
        }
        QVERIFY(submit("manager", kAttacker));
        settle();
        QVERIFY(m_started.isEmpty());
        // The same name from elsewhere has no streak, and is not queued behind the guess.
        QCOMPARE(m_throttle->delayFor("manager", kOwnerAddress), 0);
        attemptNow("manager", kOwnerAddress, false);
        // Another name from the guessing address waits: the address has spent its free
        // wrong passwords.
        QVERIFY(submit("clerk", kAttacker));
        settle();
        QVERIFY(m_started.isEmpty());
        QCOMPARE(m_throttle->waiting(), 2);
    }

    void anAddressWaitsOnceItsFreeFailuresAreSpent()
    {
        attemptNow("a", kAttacker, true);
        attemptNow("b", kAttacker, true);
        // Two spent: the third name is still tried at once, and its failure slows the address.
        attemptNow("c", kAttacker, true);
        QCOMPARE(m_throttle->delayFor("d", kAttacker), 100);
        const qint64 failedAt = m_now;
        QVERIFY(submit("d", kAttacker));
        startsAt(failedAt + 100);
        end(true);
        QCOMPARE(m_throttle->delayFor("e", kAttacker), 200);
        // Another address is not touched by it.
        QCOMPARE(m_throttle->delayFor("e", kOwnerAddress), 0);
    }

    void aRightPasswordClearsThePairAndNotTheAddress()
    {
        // Two wrong passwords from the address, then a right one for an account of its own.
        attemptNow("a", kAttacker, true);
        attemptNow("b", kAttacker, true);
        attemptNow("clerk", kAttacker, false);
        // The next wrong one is the address's third: the address waits after it.
        attemptNow("c", kAttacker, true);
        QCOMPARE(m_throttle->delayFor("clerk", kAttacker), 100);
        QVERIFY(submit("clerk", kAttacker));
        settle();
        QVERIFY(m_started.isEmpty());
        startsAt(m_now + 100);
        end(false);

        // The pair's streak is cleared by its right password: its next wrong one is its
        // first again.
        make();
        attemptNow("manager", kOwnerAddress, true);
        QVERIFY(submit("manager", kOwnerAddress));
        startsAt(100);
        end(true);
        QCOMPARE(m_throttle->delayFor("manager", kOwnerAddress), 200);
        QVERIFY(submit("manager", kOwnerAddress));
        startsAt(m_now + 200);
        end(false);
        QCOMPARE(m_throttle->delayFor("manager", kOwnerAddress), 0);
        attemptNow("manager", kOwnerAddress, true);
        QCOMPARE(m_throttle->delayFor("manager", kOwnerAddress), 100);
    }

    void aStreakIsForgottenAfterAQuietSpell()
    {
        for (int i = 0; i < 3; ++i) {
            QVERIFY(submit("manager", kAttacker));
            advanceTo(m_now + 1000);
            end(true);
        }
        QCOMPARE(m_throttle->delayFor("manager", kAttacker), 400);
        advanceTo(m_now + 10001);
        QCOMPARE(m_throttle->delayFor("manager", kAttacker), 0);
        attemptNow("manager", kAttacker, true);
        QCOMPARE(m_throttle->delayFor("manager", kAttacker), 100);
    }

    void attemptsOfAStreakRunOneAtATimeInOrder()
    {
        attemptNow("manager", kAttacker, true);
        for (int i = 0; i < 3; ++i)
            QVERIFY(submit("manager", kAttacker));
        advanceTo(100);
        QCOMPARE(m_started.size(), 1);
        // Still under way: the others wait for it, however long.
        advanceTo(5000);
        QCOMPARE(m_started.size(), 1);
        end(true);
        QVERIFY(m_started.isEmpty());
        startsAt(5000 + 200);
        QCOMPARE(m_throttle->waiting(), 1);
        // A right password ends the streak: what waits runs at once.
        end(false);
        QCOMPARE(m_started.size(), 1);
        QCOMPARE(m_throttle->waiting(), 0);

        // Without a streak, attempts run side by side.
        make();
        for (int i = 0; i < 3; ++i)
            QVERIFY(submit("manager", kOwnerAddress));
        settle();
        QCOMPARE(m_started.size(), 3);
    }

    void tooManyWaitingAreRefused()
    {
        SignInThrottle::Settings s = settings();
        s.freeFailuresPerAddress = 0;
        s.maxWaitingPerPair = 2;
        s.maxWaitingPerAddress = 3;
        s.maxWaiting = 4;
        make(s);
        attemptNow("manager", kAttacker, true);
        QVERIFY(submit("manager", kAttacker));
        QVERIFY(submit("manager", kAttacker));
        QVERIFY(!submit("manager", kAttacker)); // the pair's share
        QVERIFY(submit("clerk", kAttacker));
        QVERIFY(!submit("other", kAttacker)); // the address's share
        // The owner elsewhere is not refused for what waits at the guessing address.
        attemptNow("manager", kOwnerAddress, true);
        QVERIFY(submit("manager", kOwnerAddress));
        QVERIFY(!submit("clerk", QStringLiteral("10.0.0.8"))); // all that may wait
        QCOMPARE(m_throttle->waiting(), 4);
        QVERIFY(m_started.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSignInThrottle)
#include "tst_signinthrottle.moc"
