#pragma once

#include "LookupSelector.h"
#include "Screen.h"
#include "TextRules.h"

// The form in front of a debtor's ageing: the debtor, picked in the debtor selector, and
// a date range, preset from the menu record's date tokens and picked in the date
// selector. The company's account numbers are fetched when the form is made; Submit
// checks the form and pushes the ageing detail with the debtor, the range and the
// account numbers joined by ",".
class DebtorAgeingEnquiry_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(QString txtDebtor READ txtDebtor NOTIFY txtDebtorChanged)
    Q_PROPERTY(int dbtr_no READ dbtr_no NOTIFY txtDebtorChanged)
    Q_PROPERTY(QString txtDateFrom READ txtDateFrom NOTIFY datesChanged)
    Q_PROPERTY(QString txtDateTo READ txtDateTo NOTIFY datesChanged)
    Q_PROPERTY(QString select_date READ select_date NOTIFY datesChanged)
    Q_PROPERTY(int current_text_input READ current_text_input NOTIFY datesChanged)
    Q_PROPERTY(QString acct_string READ acct_string NOTIFY acct_stringChanged)
    Q_PROPERTY(LookupSelector *debtorSelector READ debtorSelector CONSTANT)

public:
    DebtorAgeingEnquiry_View(Navigator *navigator, const QVariant &data);

    void start() override;

    // The chosen debtor as the field draws it; the whole name goes on to the detail.
    QString txtDebtor() const { return TextRules::cut(m_debtor); }
    int dbtr_no() const { return m_dbtrNo; }
    QString txtDateFrom() const { return m_dateFrom; }
    QString txtDateTo() const { return m_dateTo; }
    QString select_date() const { return m_selectDate; }
    int current_text_input() const { return m_currentInput; }
    // The account numbers joined by ","; empty until they arrive (and with none).
    QString acct_string() const { return m_acctString.value_or(QString()); }
    bool accountsArrived() const { return m_acctString.has_value(); }
    LookupSelector *debtorSelector() const { return m_debtors; }

    // The debtor field: opens the debtor selector over the form.
    Q_INVOKABLE void txtDebtorClickHandler();
    // A date field, 0 for the start and 1 for the end: opens the date selector on it.
    Q_INVOKABLE void txtDateClickHandler(int which);
    Q_INVOKABLE void dateSelectorSubmitHandler(const QString &date);
    Q_INVOKABLE void btnSubmitClickHandler();

    // The selector's result text split into the debtor's name and number: the number
    // follows the last separator (0 when it is not one).
    static QPair<QString, int> splitResult(const QString &result);
    // The account numbers of the reply's rows, each followed by ",", less the last ",".
    static QString joinAccounts(const QJsonArray &rows);

signals:
    void txtDebtorChanged();
    void datesChanged();
    void acct_stringChanged();

private:
    void debtorChosen(const QString &result);
    void setDates(const QString &from, const QString &to);

    QString m_debtor;
    int m_dbtrNo = 0;
    QString m_dateFrom;
    QString m_dateTo;
    QString m_selectDate;
    int m_currentInput = 0;
    std::optional<QString> m_acctString;
    LookupSelector *m_debtors;
};
