#pragma once

#include "Navigator.h"
#include "ServerRequest.h"

#include <QDate>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <memory>

class StateHolder;

// The real demo business server as a child process of an end-to-end test, on a free
// loopback port with a database of its own, sharing the build's application secret, and
// the steps every walk against it takes: signing in, opening a menu record by its name,
// waiting for a screen.
//
// The screens are driven through their meta-objects (handlers and properties by name), so
// this file needs the core alone: the memory benchmark builds it too.
class DemoServerProcess
{
public:
    using Registrar = std::function<void(Navigator &)>;

    // How long a walk waits for the server's answer or the next screen.
    static constexpr int kWaitMs = 15000;

    explicit DemoServerProcess(const QString &program);
    ~DemoServerProcess();

    // With a PEM certificate and its key, the server serves TLS only (set before start()).
    void setTls(const QString &certificateFile, const QString &keyFile);
    // The day the server takes for today (--today), and seeds around: by default the
    // system's date when start() runs, so that a walk across midnight sees one day.
    void setToday(const QDate &day) { m_today = day; }
    QDate today() const { return m_today; }

    // Starts it and waits for its "listening on" line; false with errorText() otherwise.
    bool start();
    // "127.0.0.1:PORT", as a user types it into a profile; "https://127.0.0.1:PORT" over TLS.
    QString address() const { return m_address; }
    QString errorText() const { return m_error; }

    // The seeded users' password: REVEZ_DEMO_PASSWORD, or the demo's own.
    static QString password();

    // One exchange with the server outside any screen; an empty object when it faulted.
    QJsonObject call(const QString &path, const ServerRequest::Fields &fields) const;
    // Registers the demo customer and signs in as `username` to its first company, as the
    // login screen does, and fills the shared state (the menu too) as a successful sign-in
    // fills it. False with errorText() otherwise.
    bool signIn(const QString &username);

    // The stored profiles are one: `companyName` on this server, customer DEMO01.
    void storeProfile(const QString &companyName = QStringLiteral("Demo Company")) const;
    // From the company selection on top: taps the first profile, signs in on the login
    // screen as `username` with the demo password, and waits for the main menu. False with
    // errorText() (the screen that stayed, and its alert) otherwise.
    bool signInOnScreens(Navigator &nav, const QString &username, int ms = kWaitMs);

    // A stack for a walk: the screens of the registrars, every other name a StubScreen, and
    // `bottom` pushed (the main menu over a signIn(), the company selection for a walk that
    // signs in on the screens).
    static std::unique_ptr<Navigator>
    stack(std::initializer_list<Registrar> registrars,
          const QString &bottom = QStringLiteral("MainMenu_view"));

    // Taps the main menu on top towards the record named `name` (of the shared state's
    // menu, or a "Back" row): straight away when its level shows it, else up by the Back
    // rows to the level that does and down through its folders. False with errorText()
    // when the menu is not on top or has no such record.
    bool openMenu(Navigator &nav, const QString &name);

    // Waits for the holder to leave "loading" (its request answered).
    static bool settle(StateHolder *holder, int ms = kWaitMs);
    // Waits for the screen `name` on top of the stack; its logic, or null when it did not
    // come (or is not a T).
    template<typename T = Screen>
    static T *waitForScreen(const Navigator &nav, const QString &name, int ms = kWaitMs)
    {
        if (!QTest::qWaitFor([&] { return nav.topName() == name; }, ms))
            return nullptr;
        return qobject_cast<T *>(nav.top());
    }

private:
    bool tapMenuRow(Navigator &nav, const QString &name);
    bool fail(const QString &why);

    QString m_program;
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_address;
    QString m_error;
    QString m_cert;
    QString m_key;
    QDate m_today;
};
