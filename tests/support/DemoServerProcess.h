#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The real demo business server as a child process of an end-to-end test, on a free
// loopback port with a database of its own, sharing the build's application secret.
class DemoServerProcess
{
public:
    explicit DemoServerProcess(const QString &program);
    ~DemoServerProcess();

    // Starts it and waits for its "listening on" line; false with errorText() otherwise.
    bool start();
    // "127.0.0.1:PORT", as a user types it into a profile.
    QString address() const { return m_address; }
    QString errorText() const { return m_error; }

private:
    QString m_program;
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_address;
    QString m_error;
};
