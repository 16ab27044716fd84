#pragma once

#include "Screen.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QVariantList>

// Signs the user in to one company of the registered customer. Pushed with the
// registration reply; offers its companies in a spinner, fills in the sign-in remembered
// for the picked company, and on success fills the shared state record and opens the
// main menu.
class Login_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

    Q_PROPERTY(QStringList companyNames READ companyNames NOTIFY companiesChanged)
    Q_PROPERTY(bool hasCompanies READ hasCompanies NOTIFY companiesChanged)
    Q_PROPERTY(int spiCompanySelection READ spiCompanySelection WRITE
                   spiCompanySelectionChangeHandler NOTIFY spiCompanySelectionChanged)
    Q_PROPERTY(QString txtUsername READ txtUsername WRITE setTxtUsername NOTIFY txtUsernameChanged)
    Q_PROPERTY(QString txtPassword READ txtPassword WRITE setTxtPassword NOTIFY txtPasswordChanged)
    Q_PROPERTY(bool chkKeep READ chkKeep WRITE setChkKeep NOTIFY chkKeepChanged)
    // What the two fields show: their own text, except while the alert is up.
    Q_PROPERTY(QString usernameShown READ usernameShown NOTIFY usernameShownChanged)
    Q_PROPERTY(QString passwordShown READ passwordShown NOTIFY passwordShownChanged)
    Q_PROPERTY(bool loginEnabled READ loginEnabled NOTIFY companiesChanged)
    Q_PROPERTY(QString noCompanyText READ noCompanyText CONSTANT)
    Q_PROPERTY(QString keepText READ keepText CONSTANT)
    Q_PROPERTY(QString loginText READ loginText CONSTANT)

public:
    Login_View(Navigator *navigator, const QVariant &data);

    void start() override;

    QStringList companyNames() const;
    bool hasCompanies() const { return !m_companies.isEmpty(); }
    int spiCompanySelection() const { return m_selection; }
    QString txtUsername() const { return m_username; }
    QString txtPassword() const { return m_password; }
    bool chkKeep() const { return m_keep; }
    QString usernameShown() const;
    QString passwordShown() const;
    bool loginEnabled() const { return hasCompanies(); }
    QString noCompanyText() const;
    QStringList settingLabels() const override;
    QString keepText() const { return QStringLiteral("Remember me"); }
    QString loginText() const { return QStringLiteral("Login"); }

    // The screen's copy of the profile's remembered sign-ins.
    QJsonArray rememberedSignIns() const { return m_logins; }

    void setTxtUsername(const QString &v);
    void setTxtPassword(const QString &v);
    void setChkKeep(bool v);

    Q_INVOKABLE void spiCompanySelectionChangeHandler(int index);
    Q_INVOKABLE void loginButtonClickHandler();

signals:
    void companiesChanged();
    void spiCompanySelectionChanged();
    void txtUsernameChanged();
    void txtPasswordChanged();
    void chkKeepChanged();
    void usernameShownChanged();
    void passwordShownChanged();

private:
    struct Company
    {
        QString name;
        QJsonValue value; // comp_id as the server sent it
        QString program_dir;
    };
    // What went out with the sign-in, so that the reply is judged against it.
    struct Attempt
    {
        Company company;
        QString username;
        QString password;
        bool keep = false;
    };

    void fillIn();
    void onSignedIn(const QJsonObject &reply);
    void remember(const Attempt &attempt);

    QList<Company> m_companies;
    int m_selection = -1;
    QJsonArray m_logins;
    QString m_username;
    QString m_password;
    bool m_keep = false;
    bool m_alertShown = false;
    Attempt m_attempt;
};
