#include "DateSelectorBase.h"

#include <QDate>
#include <QLocale>

DateSelectorBase::DateSelectorBase(QQuickItem *parent)
    : QQuickItem(parent)
{
    // The focus moves into the panel while it shows, and stays among its controls.
    setFlag(ItemIsFocusScope);
}

void DateSelectorBase::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // Shown again by its host: it opens on `date`, not on what was stepped last time.
    if (change == ItemVisibleHasChanged && data.boolValue && !m_date.isNull())
        setDate(m_date);
}

int DateSelectorBase::maxDay(int year, int month)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(year) ? 29 : 28;
    default:
        return 31;
    }
}

std::optional<int> DateSelectorBase::value(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString DateSelectorBase::twoDigits(const QString &text)
{
    // "5" becomes "05"; an empty text stays empty.
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

void DateSelectorBase::setDate(const QString &date)
{
    // Every write fills the fields, so reopening on the same date discards what was
    // stepped meanwhile.
    const QStringList parts = date.split(QLatin1Char('-'));
    setTxtYear(parts.value(0));
    setTxtMonth(parts.value(1));
    setTxtDate(parts.value(2));
    m_dayTyped = false;
    if (m_date != date) {
        m_date = date;
        emit dateChanged();
    }
}

void DateSelectorBase::setField(QString &field, const QString &text,
                                void (DateSelectorBase::*changed)())
{
    if (field == text)
        return;
    field = text;
    emit(this->*changed)();
    emit fieldsChanged();
    setProblem(QString());
}

void DateSelectorBase::setProblem(const QString &text)
{
    if (m_problem == text)
        return;
    m_problem = text;
    emit problemChanged();
}

void DateSelectorBase::setTxtYear(const QString &text)
{
    setField(m_year, text, &DateSelectorBase::txtYearChanged);
}

void DateSelectorBase::setTxtMonth(const QString &text)
{
    setField(m_month, text, &DateSelectorBase::txtMonthChanged);
}

void DateSelectorBase::setTxtDate(const QString &text)
{
    if (m_day != text)
        m_dayTyped = true;
    setField(m_day, text, &DateSelectorBase::txtDateChanged);
}

std::optional<int> DateSelectorBase::dayToSet() const
{
    const auto d = value(m_day);
    if (!d || *d < 1 || *d > 31)
        return std::nullopt;
    return std::min(*d, lastDay());
}

bool DateSelectorBase::dateValid() const
{
    if (m_year.isEmpty() || m_month.size() != 2 || m_day.size() != 2)
        return false;
    const auto y = value(m_year), m = value(m_month), d = dayToSet();
    return y && m && d && *y > 0 && QDate(*y, *m, *d).isValid();
}

QString DateSelectorBase::dateInWords() const
{
    if (!dateValid())
        return QString();
    const QDate d(*value(m_year), *value(m_month), *dayToSet());
    return QLocale(QLocale::English, QLocale::UnitedKingdom)
        .toString(d, QStringLiteral("dddd, d MMMM yyyy"));
}

int DateSelectorBase::lastDay() const
{
    const auto year = value(m_year);
    // An unreadable month becomes 0, which maxDay gives 31 days, so the day is not cut while the
    // month is unknown.
    const auto month = value(m_month);
    // Without a usable year February keeps its longest length.
    return maxDay(year && *year > 0 ? *year : 2000, month ? *month : 0);
}

void DateSelectorBase::verifyMonth()
{
    const auto v = value(m_month);
    if (v && (*v > 12 || *v == 0))
        setTxtMonth(QStringLiteral("01"));
    setTxtMonth(twoDigits(m_month));
}

void DateSelectorBase::verifyDate()
{
    // Leaving the field without typing in it keeps a day held through a shorter month.
    if (!m_dayTyped) {
        setTxtDate(twoDigits(m_day));
        m_dayTyped = false;
        return;
    }
    checkDay();
}

void DateSelectorBase::checkDay()
{
    const auto v = value(m_day);
    const int last = lastDay();
    if (v && (*v > last || *v == 0))
        setTxtDate(QStringLiteral("01"));
    setTxtDate(twoDigits(m_day));
    m_dayTyped = false;
}

void DateSelectorBase::verifyYear()
{
    // The year has no check of its own; the day is kept until the date is set.
}

void DateSelectorBase::yearUp()
{
    if (const auto v = value(m_year)) {
        setTxtYear(QString::number(*v + 1));
    }
}

void DateSelectorBase::yearDown()
{
    if (const auto v = value(m_year)) {
        setTxtYear(QString::number(*v - 1));
    }
}

void DateSelectorBase::monthUp()
{
    if (const auto v = value(m_month)) {
        // From "04" the field is first "5", then "05", so listeners hear two changes for one step.
        setTxtMonth(*v == 12 ? QStringLiteral("1") : QString::number(*v + 1));
        verifyMonth();
    }
}

void DateSelectorBase::monthDown()
{
    if (const auto v = value(m_month)) {
        setTxtMonth(QString::number(*v - 1));
        verifyMonth();
    }
}

void DateSelectorBase::dayUp()
{
    if (const auto v = value(m_day)) {
        setTxtDate(QString::number(*v + 1));
        checkDay();
    }
}

void DateSelectorBase::dayDown()
{
    if (const auto v = value(m_day)) {
        setTxtDate(*v == 1 ? QStringLiteral("31") : QString::number(*v - 1));
        checkDay();
    }
}

void DateSelectorBase::submitClickHandler()
{
    if (m_year.isEmpty() || m_month.isEmpty() || m_day.isEmpty()) {
        setProblem(QStringLiteral("Fill in the year, the month and the day."));
        return;
    }
    // A tap on the button takes the focus from the field being typed in, which runs its
    // check; an accessibility press does not, so the checks run here as well.
    verifyMonth();
    if (m_dayTyped)
        checkDay();
    // A day kept through months of fewer days is set as the month's last.
    if (const auto day = dayToSet(); day && value(m_day) != day)
        setTxtDate(twoDigits(QString::number(*day)));
    m_dayTyped = false;
    setTxtDate(twoDigits(m_day));
    m_dayTyped = false;
    if (!dateValid()) {
        const auto year = value(m_year);
        setProblem(year && *year < 1 ? QStringLiteral("There is no year 0: enter a year from 1.")
                                     : QStringLiteral("These fields name no date."));
        return;
    }
    emit submit(m_year + QLatin1Char('-') + m_month + QLatin1Char('-') + m_day);
}
