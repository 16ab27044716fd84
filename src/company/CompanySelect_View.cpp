/*
 * Lists the saved company profiles, edits them, and registers the tapped one before login. Nothing
 * is read from the store until the key vault is ready; keyStateHandler() then reads the profiles
 * once. Each later change goes through cls_LocalStore, and takeProfiles() puts the resulting array
 * into the screen. Two row indexes, both -1 for none, run alongside that array: m_current is the
 * profile in the editor and m_highlighted the row marked in the list. A tap stores
 * m_selectedProfile and sends the registration, and its success fills ShareData and opens the
 * login screen.
 */
#include "CompanySelect_View.h"

#include "KeyVault.h"
#include "Platform.h"
#include "ReplyCache.h"
#include "ShareData.h"
#include "cls_LocalStore.h"

CompanySelect_View::CompanySelect_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_rows(new RowModel({RowModel::text("company_name"),
                           {"selected",
                            [](const QJsonObject &row) -> QVariant {
                                // A row without the field counts as not selected, since toInt()
                                // then gives 0.
                                return row.value(QLatin1String("selected")).toInt();
                            }}},
                          this))
{
    // Its own bar: the setting button opens the profile editor, there is no back button and
    // no logout, and the back key is the way out of the application.
    setFrame({.panelStates = {StateName::add, StateName::edit},
              .setting = SettingButton::ClosesOrOpens,
              .backKey = Back::ExitAtRest,
              .barBack = Back::Nothing,
              .logout = false});

    // Registration goes to the tapped profile's server, before any is signed in to.
    endpoint({.path = QStringLiteral("companyRegister"),
              .fields =
                  [this] {
                      // This and the server function below read m_selectedProfile when they are
                      // called, so the profile has to be stored before the request is sent.
                      return Fields {
                                 {QStringLiteral("cust_id"),
                                  m_selectedProfile.value(QLatin1String("cust_id")).toString()}} +
                          signedIn({QStringLiteral("app_secret")});
                  },
              .success = [this](const QJsonObject &reply) { onRegistered(reply); },
              .notSuccess = Alert {QStringLiteral("Invalid CustId.")},
              .fault = Alert {QStringLiteral("Unsuccessful, Please try again.")},
              .server =
                  [this] {
                      return m_selectedProfile.value(QLatin1String("server_address")).toString();
                  }});
}

void CompanySelect_View::start()
{
    shareData()->initialize();
    // The key comes without blocking a frame; the profiles are read when it is held.
    KeyVault &vault = Platform::keyVault();
    connect(&vault, &KeyVault::stateChanged, this, &CompanySelect_View::keyStateHandler);
    vault.fetch();
    // The vault may already hold the key, in which case no change of state need follow; the direct
    // call covers that.
    keyStateHandler();
}

// Runs both from the vault's signal and from direct calls, so Ready can be seen more than once.
// The m_profilesRead flag makes the first time the only one that reads, and later vault changes no
// longer disturb the screen.
void CompanySelect_View::keyStateHandler()
{
    if (m_profilesRead)
        return;
    switch (Platform::keyVault().state()) {
    case KeyVault::State::Ready:
        m_profilesRead = true;
        setLocked(false);
        emit emptyListTextChanged();
        readProfiles();
        break;
    case KeyVault::State::Locked:
        // Nothing is read, moved or written until the key can be had.
        setLocked(true);
        // An alert already on show is not raised a second time when the vault reports Locked
        // again.
        if (state() != StateName::alert)
            raiseLocked(StateName::normal);
        break;
    case KeyVault::State::Idle:
    case KeyVault::State::Fetching:
        enterLoading();
        break;
    }
}

// The resting state depends on whether there are profiles. When the store could not be opened the
// notice comes first, and that same state is where its alert returns to.
void CompanySelect_View::readProfiles()
{
    cls_LocalStore store;
    takeProfiles(store.readCompanies());
    const QString after = m_profiles.isEmpty() ? StateName::emptyCompany : StateName::normal;
    if (cls_LocalStore::takeUnreadableNotice())
        raise({unreadableText()}, after);
    else
        setState(after);
}

void CompanySelect_View::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    emit lockedChanged();
    emit emptyListTextChanged();
}

void CompanySelect_View::raiseLocked(const QString &returnTo)
{
    raise({lockedText(), tryAgainText()}, returnTo);
}

// Loading is entered before the key is asked for again: keyStateHandler() raises the locked alert
// only outside the alert state, so a further failure could otherwise pass without a word.
void CompanySelect_View::tryAgainButtonClickHandler()
{
    if (!m_locked)
        return;
    setAlert_close_string(QString());
    enterLoading();
    Platform::keyVault().fetch();
    keyStateHandler();
}

void CompanySelect_View::alertCloseHandler()
{
    // While the key is locked, closing the alert counts as another try, so the user is not left on
    // a list that was never read.
    if (m_locked) {
        tryAgainButtonClickHandler();
        return;
    }
    // Back from an alert the form shows what the user typed.
    m_returningFromAlert = true;
    Screen::alertCloseHandler();
    m_returningFromAlert = false;
}

QString CompanySelect_View::emptyCompanyText() const
{
    return QStringLiteral("No company yet. Tap the settings button to add your company's "
                          "server and customer ID.");
}

QString CompanySelect_View::unreadableText()
{
    return QStringLiteral("Your saved companies could not be opened on this device, so the "
                          "app has started without them. Please add your company again.");
}

QString CompanySelect_View::writeFailedText()
{
    return QStringLiteral("The change could not be saved on this device. Please try again.");
}

QString CompanySelect_View::lockedText()
{
    return QStringLiteral("Your saved companies are locked until this device's keychain can "
                          "be reached. Please unlock it, then try again.");
}

// Entering normal or add starts with an empty form and no highlighted row, unless an alert was
// just closed. For example, saving a new profile with a blank field raises an alert that returns
// to add, and what was typed is still there.
void CompanySelect_View::stateChangeCompleted(const QString &state)
{
    const bool fresh = state == StateName::normal || state == StateName::add;
    if (fresh && !m_returningFromAlert) {
        emptyForm();
        setHighlighted(-1);
    }
    // The form's kind changes with the states that show it, not under an overlay.
    if (fresh || state == StateName::edit) {
        const bool editing = state == StateName::edit;
        if (m_editing != editing) {
            m_editing = editing;
            emit formModeChanged();
        }
    }
    Screen::stateChangeCompleted(state);
}

// Takes over a new array and brings both indexes back into its range. With m_current at 2 and only
// two profiles left, it becomes -1.
void CompanySelect_View::takeProfiles(const QJsonArray &profiles)
{
    m_profiles = profiles;
    if (m_current >= m_profiles.size())
        setCurrent(-1);
    // Set directly and not through setHighlighted(), as the rows that carried the old mark are
    // replaced just below.
    if (m_highlighted >= m_profiles.size())
        m_highlighted = -1;
    m_rows->replace(JsonRows(m_profiles));
    // The mark lives in the row model and not in m_profiles, so replacing the rows loses it and it
    // has to be put back.
    if (m_highlighted >= 0)
        m_rows->setField(m_highlighted, QStringLiteral("selected"), 1);
    emit profilesChanged();
}

void CompanySelect_View::emptyForm()
{
    setTxtCompanyName(QString());
    setTxtServerAddress(QString());
    setTxtCustId(QString());
}

// Takes the mark off the old row before setting it on the new one, so at most one row is marked
// through here. A negative row only removes it.
void CompanySelect_View::setHighlighted(int row)
{
    if (m_highlighted == row)
        return;
    if (m_highlighted >= 0)
        m_rows->setField(m_highlighted, QStringLiteral("selected"), 0);
    m_highlighted = row;
    if (m_highlighted >= 0)
        m_rows->setField(m_highlighted, QStringLiteral("selected"), 1);
}

void CompanySelect_View::setCurrent(int row)
{
    if (m_current == row)
        return;
    m_current = row;
    emit currentProfileChanged();
}

// True means that an alert is up and the caller should go no further as if the write had worked.
// The alert returns to the state the screen was in, so the form stays open.
bool CompanySelect_View::reportWriteFailure()
{
    if (!cls_LocalStore::takeWriteFailedNotice())
        return false;
    raise({writeFailedText()}, state());
    return true;
}

void CompanySelect_View::settingButtonHandler()
{
    if (m_locked) {
        // No profile can be kept before the key is there: say why, and offer to try again.
        raiseLocked(state());
        return;
    }
    Screen::settingButtonHandler();
}

void CompanySelect_View::editListClickHandler(int row)
{
    if (row < 0 || row >= m_profiles.size())
        return;
    // Entering edit does not empty the form, so all three fields are written below over whatever
    // the last profile left there.
    setState(StateName::edit);
    const QJsonObject p = m_profiles.at(row).toObject();
    setTxtCompanyName(p.value(QLatin1String("company_name")).toString());
    setTxtServerAddress(p.value(QLatin1String("server_address")).toString());
    setTxtCustId(p.value(QLatin1String("cust_id")).toString());
    setCurrent(row);
    setHighlighted(row);
}

void CompanySelect_View::saveButtonClickHandler()
{
    if (m_companyName.value().isEmpty() || m_serverAddress.value().isEmpty() ||
        m_custId.value().isEmpty()) {
        raise({QStringLiteral("Please fill in all information")}, state());
        return;
    }
    cls_LocalStore store;
    if (state() == StateName::add) {
        // The highlight is removed first, or takeProfiles() would mark the earlier row again in
        // the new list.
        setHighlighted(-1);
        takeProfiles(store.writeCompanies(
            QJsonObject {{QStringLiteral("company_name"), m_companyName.value()},
                         {QStringLiteral("server_address"), m_serverAddress.value()},
                         {QStringLiteral("cust_id"), m_custId.value()}}));
        if (reportWriteFailure())
            return;
        // The new profile is taken to be the last of the returned array: with three profiles it is
        // row 2. The editor then moves from adding to editing that row, so a second save updates
        // it instead of adding another.
        setCurrent(int(m_profiles.size()) - 1);
        setHighlighted(m_current);
        setState(StateName::edit);
    } else if (state() == StateName::edit && m_current >= 0) {
        // The row keeps its place, so the current and highlighted indexes stay as they are.
        takeProfiles(store.updateCompany(m_current, m_companyName, m_serverAddress, m_custId));
        reportWriteFailure();
    }
}

void CompanySelect_View::newButtonClickHandler()
{
    setState(StateName::add);
}

void CompanySelect_View::deleteButtonClickHandler()
{
    if (state() != StateName::edit || m_current < 0 || m_current >= m_profiles.size())
        return;
    cls_LocalStore store;
    // The profile is copied before the delete because its server and customer ID are needed
    // afterwards to find its kept replies.
    const QJsonObject gone = m_profiles.at(m_current).toObject();
    const QJsonArray after = store.deleteCompany(m_current);
    // A delete that was not written leaves the profile, and the editor on it.
    if (reportWriteFailure())
        return;
    // The replies kept for the profile's users go with it.
    ReplyCache::application().clearProfile(gone.value(QLatin1String("server_address")).toString(),
                                           gone.value(QLatin1String("cust_id")).toString());
    // Both indexes are cleared before the shorter array is taken. After deleting row 1 of three,
    // an index left at 1 would still be in range but would point at the profile that used to be
    // row 2.
    setCurrent(-1);
    setHighlighted(-1);
    takeProfiles(after);
    setState(StateName::add);
}

void CompanySelect_View::emptyCompanyCloseHandler()
{
    setState(StateName::normal);
}

// The tapped profile is stored apart from m_current, so signing in to one does not depend on which
// profile the editor holds.
void CompanySelect_View::companyListClickHandler(int row)
{
    if (row < 0 || row >= m_profiles.size())
        return;
    m_selectedProfile = m_profiles.at(row).toObject();
    send(QStringLiteral("companyRegister"));
}

void CompanySelect_View::onRegistered(const QJsonObject &reply)
{
    ShareData *share = shareData();
    // The shared company, server and customer ID are set before the login screen is pushed, so
    // they are in place when it is made.
    share->setCompany_name(m_selectedProfile.value(QLatin1String("company_name")).toString());
    share->setServer(m_selectedProfile.value(QLatin1String("server_address")).toString());
    share->setCust_id(m_selectedProfile.value(QLatin1String("cust_id")).toString());
    pushScreen(QStringLiteral("Login_View"), QVariant(reply));
    // The list goes back to rest behind the login screen, so it is not left waiting for a reply
    // that has already come.
    setState(StateName::normal);
}
