#pragma once

#include "SealedStore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class KeyVault;

// The company profiles and, inside each, the remembered sign-ins, kept whole in the
// sealed entry "ts_companies_list". It holds no state of its own: every operation reads
// the entry afresh and every change rewrites the whole list.
class cls_LocalStore
{
public:
    static const QString kEntry; // "ts_companies_list"

    // The application's store: Platform::storeDir(), under Platform::keyVault(). Until the
    // vault holds its key, reads give nothing and changes are refused (and reported).
    cls_LocalStore();
    // A store in the given folder under the given vault (benchmarks, helper processes).
    cls_LocalStore(const QString &folder, KeyVault &vault);

    QJsonArray readCompanies();
    QJsonArray writeCompanies(const QJsonObject &profile);
    QJsonArray updateCompany(int position, const QString &company_name,
                             const QString &server_address, const QString &cust_id);
    QJsonArray deleteCompany(int position);
    QJsonArray readLogin(const QString &cust_id, const QString &server_address);
    void writeLogin(const QString &cust_id, const QString &server_address, const QJsonArray &list);
    void deleteExpiryLogin();
    // Drops every profile's remembered sign-ins; the profiles stay.
    void forgetAllLogins();
    // Whether the app looks for new items in the profile's lists ("Check for new items"),
    // kept in the profile as `check_new_items`; a profile without the field (an older
    // store) or no such profile: on. Read from the first matching profile, as written.
    bool readCheckNewItems(const QString &cust_id, const QString &server_address);
    void writeCheckNewItems(const QString &cust_id, const QString &server_address, bool on);

    static constexpr qint64 kLoginLifetimeMs = 2592000000LL; // thirty days

    // True once after an entry that could not be opened was moved aside; the company
    // selection screen tells the user.
    static bool takeUnreadableNotice();
    // True once after a change could not be written to the device. Every change clears
    // it first, so it speaks of the latest change: take it right after the call.
    static bool takeWriteFailedNotice();

private:
    enum class Entry { Missing, Present, Blocked };
    struct Loaded
    {
        Entry entry = Entry::Missing;
        QJsonArray list;
    };

    Loaded load();
    Loaded loadForChange();
    bool store(const QJsonArray &list);

    SealedStore m_store;
};
