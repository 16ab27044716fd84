#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class DemoDatabase;
class FormFields;

// Registration of a customer ("companyRegister") and sign-in with the user's menu
// ("authenticationWithMenu").
class AccountEndpoints
{
public:
    explicit AccountEndpoints(DemoDatabase &db)
        : m_db(db)
    { }

    QJsonObject companyRegister(const FormFields &form);
    // serverAddress ("host:port") replaces {SERVER} in the menu's addresses, so that the
    // report pages and the link lead back to this server as the client reached it.
    QJsonObject authenticationWithMenu(const FormFields &form, const QString &serverAddress);

    QJsonArray menu(qint64 roleNo, const QString &serverAddress);

private:
    DemoDatabase &m_db;
};
