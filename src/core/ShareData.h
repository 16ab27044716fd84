#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What outlives a single screen while the application runs: the size mode, the
// registered server and customer, the signed-in company and user, the menu and the
// main menu's return position. Nothing of it is stored on the device.
class ShareData : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through ModelLocator")

    Q_PROPERTY(QString APP_SECRET READ appSecret CONSTANT)
    Q_PROPERTY(QString size_mode READ size_mode WRITE setSize_mode NOTIFY size_modeChanged)
    Q_PROPERTY(QString server READ server WRITE setServer NOTIFY serverChanged)
    Q_PROPERTY(QString cust_id READ cust_id WRITE setCust_id NOTIFY cust_idChanged)
    Q_PROPERTY(
        QString company_name READ company_name WRITE setCompany_name NOTIFY company_nameChanged)
    Q_PROPERTY(QString program_dir READ program_dir WRITE setProgram_dir NOTIFY program_dirChanged)
    Q_PROPERTY(QString comp_id READ comp_id WRITE setComp_id NOTIFY comp_idChanged)
    // The name of the company signed in to (the profile's own name is company_name).
    Q_PROPERTY(QString comp_name READ comp_name WRITE setComp_name NOTIFY comp_nameChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(double user_no READ user_no WRITE setUser_no NOTIFY user_noChanged)
    Q_PROPERTY(double user_role READ user_role WRITE setUser_role NOTIFY user_roleChanged)
    Q_PROPERTY(QString role_name READ role_name WRITE setRole_name NOTIFY role_nameChanged)
    Q_PROPERTY(QJsonArray menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(bool hasMenu READ hasMenu NOTIFY menuChanged)
    Q_PROPERTY(QString last_menu READ last_menu WRITE setLast_menu NOTIFY last_menuChanged)
    Q_PROPERTY(QString last_menu_title READ last_menu_title WRITE setLast_menu_title NOTIFY
                   last_menu_titleChanged)

public:
    explicit ShareData(QObject *parent = nullptr);

    static QString appSecret();

    QString size_mode() const { return m_size_mode; }
    QString server() const { return m_server; }
    QString cust_id() const { return m_cust_id; }
    QString company_name() const { return m_company_name; }
    QString program_dir() const { return m_program_dir; }
    QString comp_id() const { return m_comp_id; }
    QString comp_name() const { return m_comp_name; }
    QString username() const { return m_username; }
    double user_no() const { return m_user_no; }
    double user_role() const { return m_user_role; }
    QString role_name() const { return m_role_name; }
    QJsonArray menu() const { return m_menu; }
    bool hasMenu() const { return m_hasMenu; }
    QString last_menu() const { return m_last_menu; }
    QString last_menu_title() const { return m_last_menu_title; }

    void setSize_mode(const QString &v);
    void setServer(const QString &v);
    void setCust_id(const QString &v);
    void setCompany_name(const QString &v);
    void setProgram_dir(const QString &v);
    void setComp_id(const QString &v);
    void setComp_name(const QString &v);
    void setUsername(const QString &v);
    void setUser_no(double v);
    void setUser_role(double v);
    void setRole_name(const QString &v);
    void setMenu(const QJsonArray &v);
    void setLast_menu(const QString &v);
    void setLast_menu_title(const QString &v);

    // The reset of the company selection screen.
    Q_INVOKABLE void initialize();

    // A number as it travels in a request and shows on a screen: its shortest plain
    // decimal text ("15", "100000", "0.0001"; never "15.0" or "1e+05").
    static QString numberText(double v);

signals:
    void size_modeChanged();
    void serverChanged();
    void cust_idChanged();
    void company_nameChanged();
    void program_dirChanged();
    void comp_idChanged();
    void comp_nameChanged();
    void usernameChanged();
    void user_noChanged();
    void user_roleChanged();
    void role_nameChanged();
    void menuChanged();
    void last_menuChanged();
    void last_menu_titleChanged();

private:
    QString m_size_mode = QStringLiteral("big");
    QString m_server;
    QString m_cust_id;
    QString m_company_name;
    QString m_program_dir;
    QString m_comp_id;
    QString m_comp_name;
    QString m_username;
    double m_user_no;
    double m_user_role;
    QString m_role_name;
    QJsonArray m_menu;
    bool m_hasMenu = false;
    QString m_last_menu;
    QString m_last_menu_title;
};
