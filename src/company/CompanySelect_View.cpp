#include "CompanySelect_View.h"

#include "ShareData.h"
#include "cls_LocalStore.h"

#include <QVariantMap>

CompanySelect_View::CompanySelect_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
{
    ServerRequest *registration = request(QStringLiteral("companyRegister"));
    connect(registration, &ServerRequest::sent, this, [this] { enterLoading(); });
    connect(registration, &ServerRequest::replied, this, &CompanySelect_View::onRegistered);
    connect(registration, &ServerRequest::faulted, this,
            [this] { showAlert(QStringLiteral("Unsuccessful, Please try again.")); });
}

void CompanySelect_View::start()
{
    cls_LocalStore store;
    takeProfiles(store.readCompanies());
    shareData()->initialize();
    const QString after = m_profiles.isEmpty() ? QStringLiteral("emptyCompany")
                                               : QStringLiteral("normal");
    if (cls_LocalStore::takeUnreadableNotice())
        showAlert(unreadableText(), after);
    else if (m_profiles.isEmpty())
        setState(after);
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

QVariantList CompanySelect_View::profileRows() const
{
    QVariantList rows;
    rows.reserve(m_profiles.size());
    for (int i = 0; i < m_profiles.size(); ++i) {
        const QJsonObject p = m_profiles.at(i).toObject();
        rows.append(QVariantMap{
                { QStringLiteral("company_name"), p.value(QLatin1String("company_name")).toString() },
                { QStringLiteral("index"), i },
                { QStringLiteral("selected"), i == m_highlighted ? 1 : 0 } });
    }
    return rows;
}

void CompanySelect_View::setTxtCompanyName(const QString &v)
{
    if (m_companyName == v)
        return;
    m_companyName = v;
    emit formChanged();
}

void CompanySelect_View::setTxtServerAddress(const QString &v)
{
    if (m_serverAddress == v)
        return;
    m_serverAddress = v;
    emit formChanged();
}

void CompanySelect_View::setTxtCustId(const QString &v)
{
    if (m_custId == v)
        return;
    m_custId = v;
    emit formChanged();
}

bool CompanySelect_View::isPanelState(const QString &state) const
{
    return state == QLatin1String("add") || state == QLatin1String("edit");
}

void CompanySelect_View::stateChangeCompleted(const QString &state)
{
    if ((state == QLatin1String("normal") || state == QLatin1String("add")) && !m_keepFormOnce) {
        emptyForm();
        setHighlighted(-1);
    }
    m_keepFormOnce = false;
    Screen::stateChangeCompleted(state);
}

void CompanySelect_View::takeProfiles(const QJsonArray &profiles)
{
    m_profiles = profiles;
    if (m_current >= m_profiles.size())
        setCurrent(-1);
    if (m_highlighted >= m_profiles.size())
        m_highlighted = -1;
    emit profilesChanged();
}

void CompanySelect_View::emptyForm()
{
    setTxtCompanyName(QString());
    setTxtServerAddress(QString());
    setTxtCustId(QString());
}

void CompanySelect_View::setHighlighted(int row)
{
    if (m_highlighted == row)
        return;
    m_highlighted = row;
    emit profilesChanged();
}

void CompanySelect_View::setCurrent(int row)
{
    if (m_current == row)
        return;
    m_current = row;
    emit currentProfileChanged();
}

bool CompanySelect_View::reportWriteFailure()
{
    if (!cls_LocalStore::takeWriteFailedNotice())
        return false;
    // What the user typed stays in the form when the alert closes.
    m_keepFormOnce = true;
    showAlert(writeFailedText(), state());
    m_keepFormOnce = true;
    return true;
}

void CompanySelect_View::settingButtonHandler()
{
    setState(isPanelState(state()) ? QStringLiteral("normal") : QStringLiteral("add"));
}

void CompanySelect_View::mainAreaMoveHandler()
{
    if (isPanelState(state()))
        setState(QStringLiteral("normal"));
}

bool CompanySelect_View::backKeyHandler()
{
    if (state() == QLatin1String("normal") || state() == QLatin1String("loading"))
        exitApplication();
    else
        setState(QStringLiteral("normal"));
    return true;
}

void CompanySelect_View::editListClickHandler(int row)
{
    if (row < 0 || row >= m_profiles.size())
        return;
    setState(QStringLiteral("edit"));
    const QJsonObject p = m_profiles.at(row).toObject();
    setTxtCompanyName(p.value(QLatin1String("company_name")).toString());
    setTxtServerAddress(p.value(QLatin1String("server_address")).toString());
    setTxtCustId(p.value(QLatin1String("cust_id")).toString());
    setCurrent(row);
    setHighlighted(row);
}

void CompanySelect_View::saveButtonClickHandler()
{
    if (m_companyName.isEmpty() || m_serverAddress.isEmpty() || m_custId.isEmpty()) {
        showAlert(QStringLiteral("Please fill in all information"), state());
        return;
    }
    cls_LocalStore store;
    if (state() == QLatin1String("add")) {
        setHighlighted(-1);
        takeProfiles(store.writeCompanies(QJsonObject{
                { QStringLiteral("company_name"), m_companyName },
                { QStringLiteral("server_address"), m_serverAddress },
                { QStringLiteral("cust_id"), m_custId } }));
        if (reportWriteFailure())
            return;
        setCurrent(int(m_profiles.size()) - 1);
        setHighlighted(m_current);
        setState(QStringLiteral("edit"));
    } else if (state() == QLatin1String("edit") && m_current >= 0) {
        takeProfiles(store.updateCompany(m_current, m_companyName, m_serverAddress, m_custId));
        reportWriteFailure();
    }
}

void CompanySelect_View::newButtonClickHandler()
{
    setState(QStringLiteral("add"));
}

void CompanySelect_View::deleteButtonClickHandler()
{
    if (state() != QLatin1String("edit") || m_current < 0 || m_current >= m_profiles.size())
        return;
    cls_LocalStore store;
    const QJsonArray after = store.deleteCompany(m_current);
    setCurrent(-1);
    setHighlighted(-1);
    takeProfiles(after);
    if (reportWriteFailure())
        return;
    setState(QStringLiteral("add"));
}

void CompanySelect_View::emptyCompanyCloseHandler()
{
    setState(QStringLiteral("normal"));
}

void CompanySelect_View::companyListClickHandler(int row)
{
    if (row < 0 || row >= m_profiles.size())
        return;
    m_selectedProfile = m_profiles.at(row).toObject();
    request(QStringLiteral("companyRegister"))
            ->send(m_selectedProfile.value(QLatin1String("server_address")).toString(),
                   { { QStringLiteral("cust_id"),
                       m_selectedProfile.value(QLatin1String("cust_id")).toString() },
                     ServerRequest::secretField() });
}

void CompanySelect_View::onRegistered(const QJsonObject &reply)
{
    if (!ServerRequest::isSuccess(reply)) {
        showAlert(QStringLiteral("Invalid CustId."));
        return;
    }
    ShareData *share = shareData();
    share->setCompany_name(m_selectedProfile.value(QLatin1String("company_name")).toString());
    share->setServer(m_selectedProfile.value(QLatin1String("server_address")).toString());
    share->setCust_id(m_selectedProfile.value(QLatin1String("cust_id")).toString());
    pushScreen(QStringLiteral("Login_View"), QVariant(reply));
    setState(QStringLiteral("normal"));
}
