#include "cls_LocalStore.h"

#include "AppLock.h"
#include "Clock.h"
#include "Platform.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

const QString cls_LocalStore::kEntry = QStringLiteral("ts_companies_list");

namespace {

// Notices for this run of the application, shared by every accessor.
bool g_unreadable = false;
bool g_writeFailed = false;

const QLatin1String kCompanyName("company_name");
const QLatin1String kServerAddress("server_address");
const QLatin1String kCustId("cust_id");
const QLatin1String kLoginList("login_list");
const QLatin1String kLastLogin("last_login");
const QLatin1String kCheckNewItems("check_new_items");

bool isListOfObjects(const QJsonDocument &doc)
{
    if (!doc.isArray())
        return false;
    const QJsonArray list = doc.array();
    for (const QJsonValue &v : list) {
        if (!v.isObject())
            return false;
    }
    return true;
}

bool sameProfile(const QJsonObject &p, const QString &cust_id, const QString &server_address)
{
    return p.value(kCustId).toString() == cust_id &&
        p.value(kServerAddress).toString() == server_address;
}

// Sets one field of the first profile of this customer and server; false when there is none.
bool setProfileField(QJsonArray &profiles, const QString &cust_id, const QString &server_address,
                     QLatin1String field, const QJsonValue &value)
{
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        QJsonObject p = profiles.at(i).toObject();
        if (sameProfile(p, cust_id, server_address)) {
            p.insert(field, value);
            profiles.replace(i, p);
            return true;
        }
    }
    return false;
}

} // namespace

cls_LocalStore::cls_LocalStore()
    : cls_LocalStore(Platform::storeDir(), Platform::keyVault())
{ }

cls_LocalStore::cls_LocalStore(const QString &folder, KeyVault &vault)
    : m_store(folder, vault)
{ }

cls_LocalStore::Loaded cls_LocalStore::load()
{
    Loaded loaded;
    const SealedStore::ReadResult r = m_store.read(kEntry);
    if (r.status == SealedStore::Status::Missing)
        return loaded;
    if (r.status == SealedStore::Status::Locked) {
        // Not judged without its key: kept as it is, neither moved nor overwritten.
        loaded.entry = Entry::Blocked;
        return loaded;
    }
    if (r.status == SealedStore::Status::Ok) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.plain, &error);
        if (error.error == QJsonParseError::NoError && isListOfObjects(doc)) {
            loaded.entry = Entry::Present;
            loaded.list = doc.array();
            return loaded;
        }
    }
    // Kept for whoever can still open it; the run goes on as if there were no entry.
    m_store.moveAside(kEntry);
    g_unreadable = true;
    // If it could not be moved, it must not be overwritten either.
    loaded.entry = m_store.exists(kEntry) ? Entry::Blocked : Entry::Missing;
    return loaded;
}

bool cls_LocalStore::store(const QJsonArray &list)
{
    // One atomic replacement of the whole entry: a failed or interrupted write leaves the
    // previous list, never a removed or half-written one.
    if (m_store.write(kEntry, QJsonDocument(list).toJson(QJsonDocument::Compact)))
        return true;
    g_writeFailed = true;
    return false;
}

cls_LocalStore::Loaded cls_LocalStore::loadForChange()
{
    // The notice speaks of this change only; an entry that could be neither opened nor
    // moved aside must not be overwritten.
    g_writeFailed = false;
    Loaded loaded = load();
    if (loaded.entry == Entry::Blocked)
        g_writeFailed = true;
    return loaded;
}

QJsonArray cls_LocalStore::readCompanies()
{
    return load().list;
}

QJsonArray cls_LocalStore::writeCompanies(const QJsonObject &profile)
{
    const Loaded loaded = loadForChange();
    if (loaded.entry == Entry::Blocked)
        return loaded.list;
    QJsonObject record = profile;
    // The selection screen's row marks belong to its own copy.
    record.remove(QLatin1String("index"));
    record.remove(QLatin1String("selected"));
    QJsonArray list = loaded.list;
    list.append(record);
    return store(list) ? list : loaded.list;
}

QJsonArray cls_LocalStore::updateCompany(int position, const QString &company_name,
                                         const QString &server_address, const QString &cust_id)
{
    const Loaded loaded = loadForChange();
    if (loaded.entry == Entry::Blocked)
        return loaded.list;
    if (position < 0 || position >= loaded.list.size())
        return loaded.list;
    QJsonArray list = loaded.list;
    QJsonObject p = list.at(position).toObject();
    p.insert(kCompanyName, company_name);
    p.insert(kServerAddress, server_address);
    p.insert(kCustId, cust_id);
    list.replace(position, p);
    return store(list) ? list : loaded.list;
}

QJsonArray cls_LocalStore::deleteCompany(int position)
{
    const Loaded loaded = loadForChange();
    if (loaded.entry == Entry::Blocked)
        return loaded.list;
    if (position < 0 || position >= loaded.list.size())
        return loaded.list;
    QJsonArray list = loaded.list;
    list.removeAt(position);
    return store(list) ? list : loaded.list;
}

QJsonArray cls_LocalStore::readLogin(const QString &cust_id, const QString &server_address)
{
    QJsonArray result;
    // Behind the app's lock until it is passed.
    if (!AppLock::signInsOpen())
        return result;
    const QJsonArray list = load().list;
    // No early stop: the last matching profile with a list wins.
    for (const QJsonValue &v : list) {
        const QJsonObject p = v.toObject();
        if (sameProfile(p, cust_id, server_address) && p.value(kLoginList).isArray())
            result = p.value(kLoginList).toArray();
    }
    return result;
}

void cls_LocalStore::writeLogin(const QString &cust_id, const QString &server_address,
                                const QJsonArray &list)
{
    const Loaded loaded = loadForChange();
    if (loaded.entry != Entry::Present)
        return;
    QJsonArray profiles = loaded.list;
    setProfileField(profiles, cust_id, server_address, kLoginList, list);
    store(profiles);
}

void cls_LocalStore::forgetAllLogins()
{
    const Loaded loaded = loadForChange();
    if (loaded.entry != Entry::Present)
        return;
    QJsonArray profiles = loaded.list;
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        QJsonObject p = profiles.at(i).toObject();
        p.remove(kLoginList);
        profiles.replace(i, p);
    }
    store(profiles);
}

void cls_LocalStore::deleteExpiryLogin()
{
    const Loaded loaded = loadForChange();
    if (loaded.entry != Entry::Present)
        return;
    // Compared as doubles: exact for every millisecond count of this era, and a stored
    // fraction is not rounded into or out of the limit.
    const double now = double(Platform::clock().nowMs());
    QJsonArray profiles = loaded.list;
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        QJsonObject p = profiles.at(i).toObject();
        if (!p.contains(kLoginList))
            continue;
        const QJsonArray logins = p.value(kLoginList).toArray();
        QJsonArray kept;
        for (const QJsonValue &login : logins) {
            const double last = login.toObject().value(kLastLogin).toDouble();
            if (now - last <= double(kLoginLifetimeMs))
                kept.append(login);
        }
        p.insert(kLoginList, kept);
        profiles.replace(i, p);
    }
    store(profiles);
}

bool cls_LocalStore::readCheckNewItems(const QString &cust_id, const QString &server_address)
{
    const QJsonArray list = load().list;
    for (const QJsonValue &v : list) {
        const QJsonObject p = v.toObject();
        if (sameProfile(p, cust_id, server_address))
            return p.value(kCheckNewItems).toBool(true);
    }
    return true;
}

void cls_LocalStore::writeCheckNewItems(const QString &cust_id, const QString &server_address,
                                        bool on)
{
    const Loaded loaded = loadForChange();
    if (loaded.entry != Entry::Present)
        return;
    QJsonArray profiles = loaded.list;
    if (setProfileField(profiles, cust_id, server_address, kCheckNewItems, on))
        store(profiles);
}

bool cls_LocalStore::takeUnreadableNotice()
{
    const bool notice = g_unreadable;
    g_unreadable = false;
    return notice;
}

bool cls_LocalStore::takeWriteFailedNotice()
{
    const bool notice = g_writeFailed;
    g_writeFailed = false;
    return notice;
}
