#pragma once

#include "RowModel.h"
#include "Screen.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProperty>

// The bottom of the stack and the user's home: the company profiles kept on the device,
// the slide-in profile editor, and the registration of the tapped profile with its
// server. Every time it is made it resets the shared state record. The profiles are read
// once the store's key is held; while it is on its way the loading overlay shows, and
// while the keychain that holds it cannot be reached the screen says so and offers to
// try again.
class CompanySelect_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

    // The profiles as both lists show them: `company_name`, and `selected` (1 for the row
    // the editor highlights). The marks live here only; they never reach the store.
    Q_PROPERTY(RowModel *rows READ rows CONSTANT)
    Q_PROPERTY(int profileCount READ profileCount NOTIFY profilesChanged)
    Q_PROPERTY(int currentProfile READ currentProfile NOTIFY currentProfileChanged)
    // The editor's fields; a change to any of them tells formChanged.
    Q_PROPERTY(QString txtCompanyName READ txtCompanyName WRITE setTxtCompanyName NOTIFY formChanged
                   BINDABLE bindableTxtCompanyName)
    Q_PROPERTY(QString txtServerAddress READ txtServerAddress WRITE setTxtServerAddress NOTIFY
                   formChanged BINDABLE bindableTxtServerAddress)
    Q_PROPERTY(QString txtCustId READ txtCustId WRITE setTxtCustId NOTIFY formChanged BINDABLE
                   bindableTxtCustId)
    Q_PROPERTY(bool custIdMasked READ custIdMasked NOTIFY formModeChanged)
    Q_PROPERTY(bool editButtonsVisible READ editButtonsVisible NOTIFY formModeChanged)
    Q_PROPERTY(QString editorTitle READ editorTitle NOTIFY formModeChanged)
    Q_PROPERTY(QString emptyCompanyText READ emptyCompanyText CONSTANT)
    Q_PROPERTY(QString emptyListText READ emptyListText NOTIFY emptyListTextChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(QString tryAgainText READ tryAgainText CONSTANT)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)

public:
    CompanySelect_View(Navigator *navigator, const QVariant &data);

    void start() override;

    RowModel *rows() const { return m_rows; }
    int profileCount() const { return int(m_profiles.size()); }
    QJsonArray profiles() const { return m_profiles; }
    int currentProfile() const { return m_current; }
    int highlightedRow() const { return m_highlighted; }

    QString txtCompanyName() const { return m_companyName; }
    QString txtServerAddress() const { return m_serverAddress; }
    QString txtCustId() const { return m_custId; }
    void setTxtCompanyName(const QString &v) { m_companyName = v; }
    void setTxtServerAddress(const QString &v) { m_serverAddress = v; }
    void setTxtCustId(const QString &v) { m_custId = v; }
    QBindable<QString> bindableTxtCompanyName() { return &m_companyName; }
    QBindable<QString> bindableTxtServerAddress() { return &m_serverAddress; }
    QBindable<QString> bindableTxtCustId() { return &m_custId; }

    // The form of an existing profile: its customer ID masked and its extra buttons shown,
    // also while an alert or the loading overlay covers it.
    bool custIdMasked() const { return m_editing; }
    bool editButtonsVisible() const { return m_editing; }
    QString editorTitle() const
    {
        return m_editing ? QStringLiteral("Edit company") : QStringLiteral("New company");
    }
    QString emptyCompanyText() const;
    // What the empty main list says: nothing before the profiles have been read.
    QString emptyListText() const
    {
        return m_locked ? lockedText() : m_profilesRead ? emptyCompanyText() : QString();
    }
    QString titleText() const { return QStringLiteral("Select Company"); }
    // The saved companies cannot be read now: the keychain holding their key is out of reach.
    bool locked() const { return m_locked; }

    static QString unreadableText();
    static QString writeFailedText();
    static QString lockedText();
    static QString tryAgainText() { return QStringLiteral("Try again"); }
    // Asks the keychain for the store's key anew, while the saved companies are locked.
    Q_INVOKABLE void tryAgainButtonClickHandler();

    Q_INVOKABLE void companyListClickHandler(int row);
    Q_INVOKABLE void editListClickHandler(int row);
    Q_INVOKABLE void saveButtonClickHandler();
    Q_INVOKABLE void newButtonClickHandler();
    Q_INVOKABLE void deleteButtonClickHandler();
    Q_INVOKABLE void emptyCompanyCloseHandler();

    void settingButtonHandler() override;
    void alertCloseHandler() override;

signals:
    void profilesChanged();
    void currentProfileChanged();
    void formChanged();
    void formModeChanged();
    void lockedChanged();
    void emptyListTextChanged();

protected:
    void stateChangeCompleted(const QString &state) override;

private:
    void keyStateHandler();
    void readProfiles();
    void setLocked(bool locked);
    void raiseLocked(const QString &returnTo);
    void takeProfiles(const QJsonArray &profiles);
    void emptyForm();
    void setHighlighted(int row);
    void setCurrent(int row);
    bool reportWriteFailure();
    void onRegistered(const QJsonObject &reply);

    QJsonArray m_profiles;
    RowModel *m_rows;
    int m_current = -1;
    int m_highlighted = -1; // the row whose `selected` mark is 1
    QJsonObject m_selectedProfile;
    Q_OBJECT_BINDABLE_PROPERTY(CompanySelect_View, QString, m_companyName,
                               &CompanySelect_View::formChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CompanySelect_View, QString, m_serverAddress,
                               &CompanySelect_View::formChanged)
    Q_OBJECT_BINDABLE_PROPERTY(CompanySelect_View, QString, m_custId,
                               &CompanySelect_View::formChanged)
    bool m_editing = false; // the form shows an existing profile
    bool m_returningFromAlert = false;
    bool m_profilesRead = false;
    bool m_locked = false;
};
