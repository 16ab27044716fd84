/*
 * Carries a user from the registration reply to the main menu. start() loads the remembered
 * sign-ins and the company list, picks the first company and lets fillIn() put its remembered
 * sign-in in the fields; picking another company runs fillIn() again. The login button copies the
 * input into m_attempt, and from there on the request, the reply handling and the remembering work
 * from that copy, not from the fields. A successful reply updates the remembered sign-ins, then
 * the shared record, and only then pushes the next screen.
 */
#include "Login_View.h"

#include "Clock.h"
#include "IdValue.h"
#include "PasswordCodec.h"
#include "Platform.h"
#include "ShareData.h"
#include "cls_LocalStore.h"

#include <limits>

namespace {

// A missing or non-numeric value becomes NaN, so it stays distinct from a real 0.
double numberOrNaN(const QJsonValue &v)
{
    const auto n = IdValue::asNumber(v);
    return n ? *n : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

Login_View::Login_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
{
    setTitle(QStringLiteral("Login"));
    // The setting button closes the open panel or opens it from any other state; both
    // back ways pop the screen; there is no logout before signing in.
    setFrame({.setting = SettingButton::ClosesOrOpens, .logout = false});

    // The sign-in that went out (m_attempt) is what the reply is judged against.
    endpoint(
        {.path = QStringLiteral("authenticationWithMenu"),
         .fields =
             [this] {
                 // Read from m_attempt when the lambda runs, not when the constructor registers
                 // it: at that point no attempt exists yet.
                 return Fields {
                            {QStringLiteral("username"), m_attempt.username},
                            {QStringLiteral("password"), PasswordCodec::encode(m_attempt.password)},
                            {QStringLiteral("comp_id"), IdValue::text(m_attempt.company.value)}} +
                     signedIn({QStringLiteral("app_secret")});
             },
         .success = [this](const QJsonObject &reply) { onSignedIn(reply); },
         .notSuccess =
             [this](const QJsonObject &reply) {
                 raise({IdValue::text(reply.value(QLatin1String("message")))});
             }});

    // The fields show empty text only while the alert lasts.
    connect(this, &Screen::stateChanged, this, [this] {
        const bool alert = state() == StateName::alert;
        // stateChanged also reports moves that have nothing to do with the alert; those end here.
        // The flag is flipped before the signals because both getters read it.
        if (alert == m_alertShown)
            return;
        m_alertShown = alert;
        emit usernameShownChanged();
        emit passwordShownChanged();
    });
}

void Login_View::start()
{
    ShareData *share = shareData();
    // Remembered sign-ins are kept per customer ID and server, and must be loaded before fillIn()
    // searches them below.
    m_logins = cls_LocalStore().readLogin(share->cust_id(), share->server());

    m_companies.clear();
    const QJsonArray list = dataRecord().value(QLatin1String("company_list")).toArray();
    for (const QJsonValue &v : list) {
        const QJsonObject o = v.toObject();
        // The comp_id stays a raw JSON value, so a number is stored again as a number and a string
        // as a string; the request and the shared record take its text form.
        m_companies.append(Company {IdValue::text(o.value(QLatin1String("comp_name"))),
                                    o.value(QLatin1String("comp_id")),
                                    IdValue::text(o.value(QLatin1String("comp_program_dir")))});
    }
    emit companiesChanged();
    // -1 stands for no company; fillIn() and the login button both stop on it. The signal goes out
    // even if the index is the same as before, since the list behind it is new.
    m_selection = m_companies.isEmpty() ? -1 : 0;
    emit spiCompanySelectionChanged();
    fillIn();
}

QStringList Login_View::companyNames() const
{
    QStringList names;
    names.reserve(m_companies.size());
    for (const Company &c : m_companies)
        names.append(c.name);
    return names;
}

QString Login_View::usernameShown() const
{
    return m_alertShown ? QString() : m_username;
}

QString Login_View::passwordShown() const
{
    return m_alertShown ? QString() : m_password;
}

QString Login_View::noCompanyText() const
{
    return QStringLiteral("There is no company to sign in to for this customer.");
}

QStringList Login_View::settingLabels() const
{
    const ShareData *share = shareData();
    return {QStringLiteral("Company: ") + share->company_name(),
            QStringLiteral("Server: ") + share->server()};
}

void Login_View::setTxtUsername(const QString &v)
{
    if (m_username == v)
        return;
    m_username = v;
    emit txtUsernameChanged();
    // While the alert is up the shown text stays empty, so there is nothing to tell. The handler
    // in the constructor signals once the alert goes, and the new text appears then.
    if (!m_alertShown)
        emit usernameShownChanged();
}

void Login_View::setTxtPassword(const QString &v)
{
    if (m_password == v)
        return;
    m_password = v;
    emit txtPasswordChanged();
    if (!m_alertShown)
        emit passwordShownChanged();
}

void Login_View::setChkKeep(bool v)
{
    if (m_keep == v)
        return;
    m_keep = v;
    emit chkKeepChanged();
}

void Login_View::spiCompanySelectionChangeHandler(int index)
{
    // Picking the company already picked changes nothing: what the user typed stays.
    if (index < 0 || index >= m_companies.size() || index == m_selection)
        return;
    m_selection = index;
    emit spiCompanySelectionChanged();
    fillIn();
}

void Login_View::fillIn()
{
    // Cleared before the search, so a company without a remembered sign-in gets empty fields and
    // not those of the company picked before.
    setTxtUsername(QString());
    setTxtPassword(QString());
    setChkKeep(false);
    if (m_selection < 0)
        return;
    const QJsonValue company = m_companies.at(m_selection).value;
    for (const QJsonValue &v : std::as_const(m_logins)) {
        const QJsonObject login = v.toObject();
        // Taken as numbers: an identifier that is not a number is never filled in.
        if (IdValue::sameNumber(login.value(QLatin1String("comp_id")), company)) {
            setTxtUsername(login.value(QLatin1String("username")).toString());
            setTxtPassword(login.value(QLatin1String("password")).toString());
            // Ticked to match the entry found: signing in with the box unticked would make
            // remember() drop the remembered sign-ins.
            setChkKeep(true);
            break;
        }
    }
}

void Login_View::loginButtonClickHandler()
{
    // No company to pick: nothing can be signed in to.
    if (m_selection < 0 || m_selection >= m_companies.size())
        return;
    if (m_username.isEmpty() || m_password.isEmpty()) {
        raise({QStringLiteral("Please enter Username and Password.")});
        return;
    }
    // A copy by value, the tick included: typing or picking another company while the request is
    // out does not alter what onSignedIn() stores.
    m_attempt = Attempt {m_companies.at(m_selection), m_username, m_password, m_keep};
    shareData()->setProgram_dir(m_attempt.company.program_dir);
    send(QStringLiteral("authenticationWithMenu"));
}

void Login_View::onSignedIn(const QJsonObject &reply)
{
    remember(m_attempt);

    ShareData *share = shareData();
    share->setComp_id(IdValue::text(m_attempt.company.value));
    share->setComp_name(m_attempt.company.name);
    share->setUsername(m_attempt.username);
    share->setUser_no(numberOrNaN(reply.value(QLatin1String("user_no"))));
    share->setUser_role(numberOrNaN(reply.value(QLatin1String("user_role"))));
    share->setRole_name(IdValue::text(reply.value(QLatin1String("role_name"))));
    const QString userDir = IdValue::text(reply.value(QLatin1String("user_program_dir")));
    // The directory of the company was set when the request went out; one given for the user
    // replaces it, and an empty one leaves it standing.
    if (!userDir.isEmpty())
        share->setProgram_dir(userDir);

    QJsonArray menu;
    // A reply without a menu array yields an empty list, so setMenu() then replaces an earlier
    // menu with an empty one.
    for (const QJsonValue &record : reply.value(QLatin1String("menu")).toArray())
        menu.append(record);
    share->setMenu(menu);

    pushScreen(QStringLiteral("MainMenu_view"));
}

// Brings m_logins and the store in line with a successful sign-in. An entry of the same company is
// updated in place; if there is none, a new one is appended.
void Login_View::remember(const Attempt &attempt)
{
    const ShareData *share = shareData();
    cls_LocalStore store;
    if (!attempt.keep) {
        // Unticked forgets every remembered sign-in of the profile, other companies too.
        m_logins = QJsonArray();
        store.writeLogin(share->cust_id(), share->server(), m_logins);
        return;
    }

    const qint64 now = Platform::clock().nowMs();
    // Counts entries of other companies; if that is all of them, this company has none yet. With
    // entries for companies 1 and 2, signing in to 3 gives others = 2, equal to the size, so one
    // is appended. Signing in to 2 gives 1, so nothing is. An empty list gives 0 = 0 and appends.
    qsizetype others = 0;
    bool changed = false;
    for (qsizetype i = 0; i < m_logins.size(); ++i) {
        QJsonObject login = m_logins.at(i).toObject();
        if (!IdValue::same(login.value(QLatin1String("comp_id")), attempt.company.value)) {
            ++others;
            continue;
        }
        // The same user keeps the old password and time, so the entry ages from the
        // sign-in that wrote it.
        if (login.value(QLatin1String("username")).toString() == attempt.username)
            continue;
        login.insert(QStringLiteral("username"), attempt.username);
        login.insert(QStringLiteral("password"), attempt.password);
        login.insert(QStringLiteral("comp_id"), attempt.company.value);
        // JSON numbers are doubles, which hold whole milliseconds exactly up to 2^53.
        login.insert(QStringLiteral("last_login"), double(now));
        // toObject() returned a copy, so the edited entry has to be put back into the array.
        m_logins.replace(i, login);
        changed = true;
    }
    if (others == m_logins.size()) {
        m_logins.append(QJsonObject {{QStringLiteral("username"), attempt.username},
                                     {QStringLiteral("password"), attempt.password},
                                     {QStringLiteral("comp_id"), attempt.company.value},
                                     {QStringLiteral("last_login"), double(now)}});
        changed = true;
    }
    // The same user signing in again changes no entry, and the store is not written.
    if (changed)
        store.writeLogin(share->cust_id(), share->server(), m_logins);
}
