#pragma once

#include "Navigator.h"
#include "ScriptedServer.h"
#include "StateHolder.h"
#include "TestEnvironment.h"

#include <QJsonObject>
#include <QObject>
#include <QTest>
#include <QVariantMap>

#include <functional>
#include <memory>

// Signed in to a scripted server as user 15 with role 3 in company "C1" (program folder
// "PD"), on a navigator whose bottom screen is `bottom` (none when empty: the test pushes
// the screen under test as the bottom, as the company selection is). Every name without a
// factory of its own is a StubScreen. The screens under test come from `registerScreens`.
class SignedInFixture
{
public:
    using Registrar = std::function<void(Navigator &)>;

    explicit SignedInFixture(const Registrar &registerScreens = {},
                             const QString &bottom = QStringLiteral("MainMenu_view"));

    // Pushes the screen (with the row as its data) and hands back its logic.
    template<typename T = Screen>
    T *open(const QString &name, const QJsonObject &row = QJsonObject())
    {
        nav.push(name, row.isEmpty() ? QVariant() : QVariant(row));
        return qobject_cast<T *>(nav.top());
    }

    // Waits for the holder to leave "loading" (its request answered).
    static bool settle(StateHolder *holder, int timeoutMs = 5000);

    QStringList names() const { return server.last().names(); }

    // A company profile in the store, its server the scripted one unless given.
    void addProfile(const QString &name, const QString &custId, const QString &server = {});

    TestEnvironment env;
    ScriptedServer server;
    Navigator nav;
    bool started = false;
};

// The same for the face tests, reachable from QML as the singleton `Fixture` of
// Revez.TestSupport (REVEZ_FACE_TEST_MAIN in FaceTestMain.h sets it up). reset() starts
// afresh. Retired screens live until the next reset, as they do under a view, so a face
// never reads a deleted logic.
class SignedInFaceFixture : public QObject
{
    Q_OBJECT

public:
    explicit SignedInFaceFixture(const SignedInFixture::Registrar &registerScreens,
                                 const QString &bottom = QStringLiteral("MainMenu_view"),
                                 QObject *parent = nullptr);
    ~SignedInFaceFixture() override;

    Q_INVOKABLE void reset();
    Q_INVOKABLE QObject *open(const QString &name, const QVariantMap &row = QVariantMap());
    Q_INVOKABLE void queueJson(const QVariantMap &reply, int delayMs = 0);
    Q_INVOKABLE void queueFault();
    // For requests to one path only (ScriptedServer::queueJsonFor): a reply, and a PNG
    // picture of the size given, or bytes that are no picture when the size is empty.
    Q_INVOKABLE void queueJsonFor(const QString &path, const QVariantMap &reply, int delayMs = 0);
    Q_INVOKABLE void queuePictureFor(const QString &path, int width, int height, int delayMs = 0);
    Q_INVOKABLE QString topName() const;
    // The logic of the screen on top (one a screen pushed itself).
    Q_INVOKABLE QObject *topLogic() const;
    Q_INVOKABLE QVariantMap topData() const;
    Q_INVOKABLE int depth() const;
    Q_INVOKABLE int requestCount() const;
    Q_INVOKABLE QString lastPath() const;
    Q_INVOKABLE QString lastField(const QString &name) const;
    Q_INVOKABLE void setSizeMode(const QString &mode);
    // Fields of the shared state record by their names ({server: ..., menu: [...]});
    // "server" may be given as "scripted" for the scripted server's address.
    Q_INVOKABLE void setShared(const QVariantMap &fields);
    // The store: a profile on the scripted server, its remembered sign-ins, its size.
    Q_INVOKABLE void addProfile(const QString &name, const QString &custId);
    Q_INVOKABLE void remember(const QString &custId, const QVariantList &logins);
    Q_INVOKABLE int storedCount() const;
    // The keychain that holds the store's key stops answering, or answers again from the
    // next try on.
    Q_INVOKABLE void lockKeychain();
    Q_INVOKABLE void unlockKeychain();
    // A lookup selector ("debtor", "category", "group", "brand", "model") held by the
    // bottom screen, as a host screen holds its selectors.
    Q_INVOKABLE QObject *lookupSelector(const QString &kind);

    // Drops the screens and the server (at the end of a test run).
    void release() { m_fx.reset(); }

private:
    SignedInFixture &fx();

    SignedInFixture::Registrar m_registrar;
    QString m_bottom;
    std::unique_ptr<SignedInFixture> m_fx;
};
