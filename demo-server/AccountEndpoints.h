#pragma once

#include "Endpoint.h"

#include <QJsonArray>
#include <QString>

class DemoDatabase;
class DemoServer;

// Registration of a customer ("companyRegister") and sign-in with the user's menu
// ("authenticationWithMenu").
class AccountEndpoints
{
public:
    explicit AccountEndpoints(DemoDatabase &db)
        : m_db(db)
    { }

    void install(DemoServer &server);

    Reply companyRegister(Call &call);
    Reply authenticationWithMenu(Call &call);

    // serverAddress ("host:port") replaces {SERVER} in the menu's addresses, so that the
    // report pages and the link lead back to this server as the client reached it.
    QJsonArray menu(qint64 roleNo, const QString &serverAddress);

private:
    DemoDatabase &m_db;
    DemoServer *m_server = nullptr;
};
