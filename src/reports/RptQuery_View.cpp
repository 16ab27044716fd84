#include "RptQuery_View.h"

#include "DateTokens.h"

RptQuery_View::RptQuery_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_record(dataRecord())
{
    const QString name = m_record.value(QLatin1String("tmm_name")).toString();
    setTitle(name.isEmpty() ? QStringLiteral("Report") : name);

    // Made anew whenever the viewer above it is popped: the range starts from the
    // menu record's words again.
    const QString today = DateTokens::get_date(QStringLiteral("TODAY"));
    m_from = m_to = m_selectDate = today;
    const QString start = m_record.value(QLatin1String("tmm_rpt_start_date")).toString();
    const QString end = m_record.value(QLatin1String("tmm_rpt_end_date")).toString();
    if (!start.isEmpty())
        m_from = DateTokens::get_date(start);
    if (!end.isEmpty())
        m_to = DateTokens::get_date(end);
}

QJsonObject RptQuery_View::handOver(const QJsonObject &menuRecord, const QString &from,
                                    const QString &to)
{
    return {{QStringLiteral("tmm_url"), menuRecord.value(QLatin1String("tmm_url"))},
            {QStringLiteral("tmm_parameters"),
             QStringLiteral("&datefrom=") + from + QStringLiteral("&dateto=") + to}};
}

void RptQuery_View::txtDateClickHandler(int which)
{
    if (!alive() || (which != 0 && which != 1))
        return;
    if (m_current != which) {
        m_current = which;
        emit current_text_inputChanged();
    }
    setSelectDate(which == 0 ? m_from.value() : m_to.value());
    setState(StateName::dateSelect);
}

void RptQuery_View::dateSelectorSubmitHandler(const QString &date)
{
    // A late "submit" from a selector that has been closed fills nothing.
    if (state() != StateName::dateSelect)
        return;
    setState(StateName::normal);
    if (m_current == 0)
        setTxtDateFrom(date);
    else
        setTxtDateTo(date);
}

void RptQuery_View::btnSubmitClickHandler()
{
    if (!alive())
        return;
    // The dates are compared as texts, as the server reads them.
    if (m_from > m_to) {
        raise({rangeAlertText()});
        return;
    }
    pushScreen(QStringLiteral("RptDetail_View"), QVariant(handOver(m_record, m_from, m_to)));
}
