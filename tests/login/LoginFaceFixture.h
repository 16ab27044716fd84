#pragma once

#include "Navigator.h"
#include "ScriptedServer.h"

#include <QObject>
#include <QVariantList>

#include <memory>

// What the login face tests stand on: a real Login_View on a navigator with a stub at
// the bottom, a profile (with remembered sign-ins) in the store, and a scripted server
// that answers the sign-in.
class LoginFaceFixture : public QObject
{
    Q_OBJECT

public:
    LoginFaceFixture();
    ~LoginFaceFixture() override;

    // companies: [{comp_name, comp_id}], logins: remembered sign-ins of the profile.
    Q_INVOKABLE QObject *open(const QVariantList &companies, const QVariantList &logins);
    Q_INVOKABLE QString topName() const;
    Q_INVOKABLE int requestCount() const;
    Q_INVOKABLE QString lastField(const QString &name) const;

private:
    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<Navigator> m_nav;
    int m_profiles = 0;
};
