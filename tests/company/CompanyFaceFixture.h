#pragma once

#include "Navigator.h"
#include "ScriptedServer.h"

#include <QObject>
#include <QStringList>

#include <memory>

// What the company face tests stand on: a real CompanySelect_View at the bottom of a
// navigator, the given profiles in the store, and a scripted server for registrations.
class CompanyFaceFixture : public QObject
{
    Q_OBJECT

public:
    CompanyFaceFixture();
    ~CompanyFaceFixture() override;

    // names: the company names of the profiles to keep (all on the scripted server).
    // keychainLocked: the screen is made while the keychain holding the key cannot be reached.
    Q_INVOKABLE QObject *open(const QStringList &names, bool keychainLocked = false);
    // The keychain answers again from the next try on.
    Q_INVOKABLE void unlockKeychain();
    Q_INVOKABLE QString topName() const;
    Q_INVOKABLE int requestCount() const;
    Q_INVOKABLE int storedCount() const;
    Q_INVOKABLE void queueRegistration(int code);

private:
    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<Navigator> m_nav;
};
