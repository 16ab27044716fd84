#pragma once

#include <QProcess>
#include <functional>
#include <memory>
#include <QString>
#include <QTemporaryDir>

// The real demo business server as a child process of an end-to-end test, on a free
// loopback port with a database of its own, sharing the build's application secret.
class Navigator;

class DemoServerProcess
{
public:
    explicit DemoServerProcess(const QString &program);
    ~DemoServerProcess();

    // Starts it and waits for its "listening on" line; false with errorText() otherwise.
    bool start();
    // "127.0.0.1:PORT", as a user types it into a profile.
    QString address() const { return m_address; }
    // Registers the demo customer and signs in to its first company as `user` with the
    // demo password, as the login screen does, and fills the shared state as a successful
    // sign-in fills it. False with errorText() otherwise.
    bool signIn(const QString &user = QStringLiteral("manager"));
    static QString demoPassword();
    // A screen stack for a walk: the given screens over a stand-in main menu, every other
    // name a stub.
    static std::unique_ptr<Navigator> navigator(const std::function<void(Navigator &)> &registerScreens);
    QString errorText() const { return m_error; }

private:
    QString m_program;
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_address;
    QString m_error;
};
