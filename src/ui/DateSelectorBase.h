#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The date selector's rules: the year, month and day texts, the month and day checks, the
// six step buttons and the "submit" event with the date as year-month-day.
//
// The checks keep the month at "01" to "12" and a typed or stepped day within its month,
// where February has 29 days only in a leap year. Stepping or editing the year or the
// month keeps the day the user set (31 stays 31 through February), and Set date brings a
// day past the month's end back to the month's last day: 31 January, two months on, is
// set as 31 March, one month on as 29 February 2024. Submit sends nothing while a field is
// empty or the texts name no real date, and says why (`problem`).
//
// Writing `date` fills the three fields from a "YYYY-MM-DD" text as it is (no check
// runs); it takes effect on every write, also of the same text, so a host writes it
// each time it opens the selector.
class DateSelectorBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString SUBMIT READ submitEvent CONSTANT)
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(QString txtYear READ txtYear WRITE setTxtYear NOTIFY txtYearChanged)
    Q_PROPERTY(QString txtMonth READ txtMonth WRITE setTxtMonth NOTIFY txtMonthChanged)
    Q_PROPERTY(QString txtDate READ txtDate WRITE setTxtDate NOTIFY txtDateChanged)
    // The three fields read as a date in words ("Tuesday, 5 March 2024"); empty while
    // they name no real date.
    Q_PROPERTY(QString dateInWords READ dateInWords NOTIFY fieldsChanged)
    Q_PROPERTY(bool dateValid READ dateValid NOTIFY fieldsChanged)
    // Why the last Set date handed nothing on; empty once a field changes.
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    explicit DateSelectorBase(QQuickItem *parent = nullptr);

    static QString submitEvent() { return QStringLiteral("submit"); }
    // Days in the month of the year; any month number outside 1 to 12 counts as 31.
    static int maxDay(int year, int month);

    QString date() const { return m_date; }
    void setDate(const QString &date);
    QString txtYear() const { return m_year; }
    QString txtMonth() const { return m_month; }
    QString txtDate() const { return m_day; }
    void setTxtYear(const QString &text);
    void setTxtMonth(const QString &text);
    void setTxtDate(const QString &text);
    QString dateInWords() const;
    bool dateValid() const;
    QString problem() const { return m_problem; }

    Q_INVOKABLE void yearUp();
    Q_INVOKABLE void yearDown();
    Q_INVOKABLE void monthUp();
    Q_INVOKABLE void monthDown();
    Q_INVOKABLE void dayUp();
    Q_INVOKABLE void dayDown();
    // Run when the month field, the day field, the year field lose the focus.
    Q_INVOKABLE void verifyMonth();
    Q_INVOKABLE void verifyDate();
    Q_INVOKABLE void verifyYear();
    Q_INVOKABLE void submitClickHandler();

signals:
    void submit(const QString &date);
    void dateChanged();
    void txtYearChanged();
    void txtMonthChanged();
    void txtDateChanged();
    void fieldsChanged();
    void problemChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    // A field's text read as a whole number; an empty text is 0, any other text that is
    // not a number has no value.
    static std::optional<int> value(const QString &text);
    static QString twoDigits(const QString &text);
    void setField(QString &field, const QString &text, void (DateSelectorBase::*changed)());
    // The last day of the month the fields hold.
    int lastDay() const;
    // The day as it will be set: past the month's end, the month's last day.
    std::optional<int> dayToSet() const;
    // The day check: a day past the month's end or 0 becomes "01", one digit gets a zero.
    void checkDay();
    void setProblem(const QString &text);

    QString m_date;
    QString m_year;
    QString m_month;
    QString m_day;
    QString m_problem;
    // The day field was typed in and has not been checked since.
    bool m_dayTyped = false;
};
