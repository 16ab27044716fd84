/*
 * Collects a debtor and a date range and hands them to the ageing detail. start() presets the
 * dates and requests the account numbers; the two selectors then open and close through the
 * screen's state, each returning to normal when it is done. The chosen values live in members
 * until btnSubmitClickHandler() checks them and packs them into the record for the next screen.
 */
#include "DebtorAgeingEnquiry_View.h"

#include "DateTokens.h"
#include "IdValue.h"

#include <QJsonArray>

namespace {

const QString kAccounts = QStringLiteral("getAcctNo");

} // namespace

DebtorAgeingEnquiry_View::DebtorAgeingEnquiry_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_debtors(new LookupSelector(LookupSelector::debtor(), this))
{
    setTitle(QStringLiteral("Debtor Ageing"));
    connect(m_debtors, &LookupSelector::submit, this, &DebtorAgeingEnquiry_View::debtorChosen);
    // Cancelling only closes the selector; the debtor chosen earlier stays.
    connect(m_debtors, &LookupSelector::cancel, this, [this] { setState(StateName::normal); });

    endpoint(
        {.path = kAccounts,
         .fields =
             [] {
                 return signedIn({QStringLiteral("comp_id"), QStringLiteral("app_secret")});
             },
         .success =
             [this](const QJsonObject &reply) {
                 // The optional gets a value even when the joined text is empty, which is how
                 // accountsArrived() tells a reply without accounts from no reply yet.
                 m_acctString = joinAccounts(reply.value(QLatin1String("accts")).toArray());
                 emit acct_stringChanged();
                 setState(StateName::normal);
             },
         // The form stays usable; the account numbers stay without a value.
         .notSuccess = Alert {.text = QStringLiteral("Account No. not found!"), .empty = true}});
}

void DebtorAgeingEnquiry_View::start()
{
    // Today in both, unless the menu record names a token for either end.
    const QJsonObject record = dataRecord();
    const QString today = DateTokens::get_date(QStringLiteral("TODAY"));
    const QString startToken = record.value(QLatin1String("tmm_rpt_start_date")).toString();
    const QString endToken = record.value(QLatin1String("tmm_rpt_end_date")).toString();
    m_selectDate = today;
    setDates(startToken.isEmpty() ? today : DateTokens::get_date(startToken),
             endToken.isEmpty() ? today : DateTokens::get_date(endToken));
    send(kAccounts);
}

// Numbers "A1", "" and "B2" build "A1,B2," and the last chop leaves "A1,B2". With no numbers at
// all the chop acts on an empty text and changes nothing.
QString DebtorAgeingEnquiry_View::joinAccounts(const QJsonArray &rows)
{
    QString joined;
    for (const QJsonValue &row : rows) {
        const QString number = IdValue::text(row.toObject().value(QLatin1String("acct_no")));
        // A row without a number would send an empty account to the server.
        if (number.isEmpty())
            continue;
        joined += number + QLatin1Char(',');
    }
    joined.chop(1);
    return joined;
}

QPair<QString, int> DebtorAgeingEnquiry_View::splitResult(const QString &result)
{
    // Searched from the end, so a name that itself contains the separator stays whole. Without any
    // separator the entire text is the name and the number is 0.
    const qsizetype at = result.lastIndexOf(LookupSelector::separator());
    if (at < 0)
        return {result, 0};
    return {result.left(at), IdValue::toInt32(result.mid(at + LookupSelector::separator().size()))};
}

void DebtorAgeingEnquiry_View::debtorChosen(const QString &result)
{
    setState(StateName::normal);
    const auto [name, number] = splitResult(result);
    // Name and number change together under one signal, so the number never belongs to an earlier
    // debtor.
    m_debtor = name;
    m_dbtrNo = number;
    emit txtDebtorChanged();
}

void DebtorAgeingEnquiry_View::setDates(const QString &from, const QString &to)
{
    m_dateFrom = from;
    m_dateTo = to;
    emit datesChanged();
}

void DebtorAgeingEnquiry_View::txtDebtorClickHandler()
{
    setState(StateName::debtorSelect);
}

void DebtorAgeingEnquiry_View::txtDateClickHandler(int which)
{
    // Anything but 0 counts as the end date. The choice is kept because
    // dateSelectorSubmitHandler() needs it to know which date to replace.
    m_currentInput = which == 0 ? 0 : 1;
    m_selectDate = m_currentInput == 0 ? m_dateFrom : m_dateTo;
    // Announced before the state changes, so the selector opens with the date of the tapped field.
    emit datesChanged();
    setState(StateName::dateSelect);
}

void DebtorAgeingEnquiry_View::dateSelectorSubmitHandler(const QString &date)
{
    // A date that comes in after the selector has closed is ignored.
    if (state() != StateName::dateSelect)
        return;
    setState(StateName::normal);
    if (m_currentInput == 0)
        setDates(date, m_dateTo);
    else
        setDates(m_dateFrom, date);
}

// Text order equals date order only for year-first, zero-padded dates: "2024-03-09" sorts before
// "2024-03-10". Equal dates pass, giving a range of one day.
void DebtorAgeingEnquiry_View::btnSubmitClickHandler()
{
    if (m_debtor.isEmpty()) {
        raise(Alert {QStringLiteral("Please enter debtor code/name")});
        return;
    }
    // Compared as texts, as the fields hold them.
    if (m_dateFrom > m_dateTo) {
        raise(Alert {QStringLiteral("Date from cannot greater than date to.")});
        return;
    }
    // DebtorAgeingDetail_View reads these keys by the same names.
    pushScreen(QStringLiteral("DebtorAgeingDetail_View"),
               QJsonObject {{QStringLiteral("dbtr_no"), m_dbtrNo},
                            {QStringLiteral("dbtr_name"), m_debtor},
                            {QStringLiteral("date_from"), m_dateFrom},
                            {QStringLiteral("date_to"), m_dateTo},
                            {QStringLiteral("acct_no"), acct_string()}});
}
