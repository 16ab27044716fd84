#include "Appearance.h"
#include "SystemColorScheme.h"
#include "TestEnvironment.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The desktop's colour scheme read from a real settings portal (python3-dbusmock on a
// private session bus: ctest runs this under dbus-run-session), followed as it changes,
// and the user's choice over it.
class TestColorScheme : public QObject
{
    Q_OBJECT

    // Starts the mock portal answering `scheme`; false when it did not come up.
    bool startPortal(int scheme)
    {
        portal.setProgram(QStringLiteral("/usr/bin/python3"));
        portal.setArguments({QStringLiteral(REVEZ_PORTAL_MOCK), QString::number(scheme)});
        portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        portal.start();
        return waitFor("ready");
    }
    bool waitFor(const QByteArray &word)
    {
        while (portal.waitForReadyRead(20000)) {
            while (portal.canReadLine()) {
                if (portal.readLine().trimmed() == word)
                    return true;
            }
        }
        return false;
    }
    bool send(int scheme)
    {
        portal.write("scheme " + QByteArray::number(scheme) + '\n');
        return waitFor("sent");
    }

private slots:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run under dbus-run-session (ctest does)");
    }
    void cleanup()
    {
        if (portal.state() != QProcess::NotRunning) {
            portal.closeWriteChannel();
            if (!portal.waitForFinished(10000))
                portal.kill();
        }
        Appearance::instance()->setSource(nullptr);
    }

    // No portal on the bus: no preference, and nothing said.
    void withoutAPortalThereIsNoPreference()
    {
        SystemColorScheme scheme;
        QSignalSpy changed(&scheme, &SystemColorScheme::schemeChanged);
        scheme.read();
        QVERIFY(!changed.wait(1000));
        QCOMPARE(scheme.scheme(), SystemColorScheme::NoPreference);
    }

    void readsTheDesktopsSchemeAndFollowsIt()
    {
        QVERIFY(startPortal(1));
        SystemColorScheme scheme;
        QSignalSpy changed(&scheme, &SystemColorScheme::schemeChanged);
        scheme.read();
        QVERIFY(changed.wait(10000));
        QCOMPARE(scheme.scheme(), SystemColorScheme::Dark);
        QVERIFY(send(2));
        QTRY_COMPARE_WITH_TIMEOUT(scheme.scheme(), SystemColorScheme::Light, 10000);
        QVERIFY(send(0));
        QTRY_COMPARE_WITH_TIMEOUT(scheme.scheme(), SystemColorScheme::NoPreference, 10000);
    }

    // "System" follows the desktop live; "Light" and "Dark" stand whatever it says, and the
    // choice is kept on the device.
    void theChoiceOverTheDesktop()
    {
        TestEnvironment env;
        Appearance *appearance = Appearance::instance();
        appearance->reload();
        QCOMPARE(appearance->choice(), QStringLiteral("system"));
        QVERIFY(startPortal(2));
        SystemColorScheme scheme;
        appearance->setSource(&scheme);
        scheme.read();
        QTRY_COMPARE_WITH_TIMEOUT(scheme.scheme(), SystemColorScheme::Light, 10000);
        QVERIFY(!appearance->dark());
        QSignalSpy changed(appearance, &Appearance::changed);
        QVERIFY(send(1));
        QTRY_VERIFY_WITH_TIMEOUT(appearance->dark(), 10000);
        QVERIFY(changed.count() >= 1);
        appearance->setChoice(QStringLiteral("light"));
        QVERIFY(!appearance->dark());
        appearance->setChoice(QStringLiteral("dark"));
        QVERIFY(send(2));
        QTRY_COMPARE_WITH_TIMEOUT(scheme.scheme(), SystemColorScheme::Light, 10000);
        QVERIFY(appearance->dark());
        // Kept: read again from the device, as at the next start.
        appearance->setChoice(QStringLiteral("light"));
        QFile kept(env.dataDir() + QStringLiteral("/settings.ini"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll().contains("scheme=light"));
        appearance->setChoice(QStringLiteral("system"));
    }

private:
    QProcess portal;
};

QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
