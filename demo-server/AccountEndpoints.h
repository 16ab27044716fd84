#pragma once

#include "Endpoint.h"

#include <QJsonArray>
#include <QString>
#include <QThreadPool>

class DemoDatabase;
class DemoServer;
class SignInThrottle;

// Registration of a customer ("companyRegister") and sign-in with the user's menu
// ("authenticationWithMenu"). Passwords are hashed on worker threads, and attempts are
// paced by name and address, and by address, after wrong passwords, so a sign-in never
// holds up another request.
class AccountEndpoints
{
public:
    explicit AccountEndpoints(DemoDatabase &db);

    void install(DemoServer &server);
    const SignInThrottle &throttle() const { return *m_throttle; }

    Reply companyRegister(Call &call);
    Reply authenticationWithMenu(Call &call);

    // base ("http://host:port", or https when serving TLS) replaces {BASE} in the menu's
    // addresses, so that the report pages and the link lead back to this server as the
    // client reached it.
    QJsonArray menu(qint64 roleNo, const QString &base);

private:
    void check(const QString &username, const QString &encoded, qint64 compId, const QString &base,
               Answer answer, std::function<void(bool)> done);
    Reply signedIn(qint64 userNo, qint64 compId, const QString &base);

    DemoDatabase &m_db;
    DemoServer *m_server = nullptr;
    SignInThrottle *m_throttle = nullptr; // owned by the server
    QThreadPool m_hashing;
};
