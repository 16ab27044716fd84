#pragma once

#include "Screen.h"

#include <QJsonObject>
#include <QProperty>

// The report query form: a start and an end date preset from the menu record's date
// words, each picked in the date selector, and Submit, which opens the report viewer for
// that range. It sends nothing itself.
//
// States: "normal", "setting", "dateSelect" (the selector over the form), "alert" (a
// start after the end) and "logout".
class RptQuery_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

    Q_PROPERTY(QString txtDateFrom READ txtDateFrom WRITE setTxtDateFrom NOTIFY txtDateFromChanged
                   BINDABLE bindableTxtDateFrom)
    Q_PROPERTY(QString txtDateTo READ txtDateTo WRITE setTxtDateTo NOTIFY txtDateToChanged BINDABLE
                   bindableTxtDateTo)
    // The date the selector opens on, and which field it fills: 0 the start, 1 the end.
    Q_PROPERTY(QString select_date READ select_date NOTIFY select_dateChanged)
    Q_PROPERTY(int current_text_input READ current_text_input NOTIFY current_text_inputChanged)

public:
    RptQuery_View(Navigator *navigator, const QVariant &data);

    QString txtDateFrom() const { return m_from; }
    QString txtDateTo() const { return m_to; }
    void setTxtDateFrom(const QString &text) { m_from = text; }
    void setTxtDateTo(const QString &text) { m_to = text; }
    QBindable<QString> bindableTxtDateFrom() { return &m_from; }
    QBindable<QString> bindableTxtDateTo() { return &m_to; }
    QString select_date() const { return m_selectDate; }
    int current_text_input() const { return m_current; }

    static QString rangeAlertText()
    {
        return QStringLiteral("Date from cannot greater than date to.");
    }
    // What the viewer is pushed with: the report's address and the range as query text.
    static QJsonObject handOver(const QJsonObject &menuRecord, const QString &from,
                                const QString &to);

    // A tap on a date field: 0 the start, 1 the end.
    Q_INVOKABLE void txtDateClickHandler(int which);
    // The date selector's "submit".
    Q_INVOKABLE void dateSelectorSubmitHandler(const QString &date);
    Q_INVOKABLE void btnSubmitClickHandler();

signals:
    void txtDateFromChanged();
    void txtDateToChanged();
    void select_dateChanged();
    void current_text_inputChanged();

private:
    void setSelectDate(const QString &date) { m_selectDate = date; }

    QJsonObject m_record;
    Q_OBJECT_BINDABLE_PROPERTY(RptQuery_View, QString, m_from, &RptQuery_View::txtDateFromChanged)
    Q_OBJECT_BINDABLE_PROPERTY(RptQuery_View, QString, m_to, &RptQuery_View::txtDateToChanged)
    Q_OBJECT_BINDABLE_PROPERTY(RptQuery_View, QString, m_selectDate,
                               &RptQuery_View::select_dateChanged)
    int m_current = 0;
};
