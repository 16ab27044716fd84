/*
 * Shows one leave application and sends the approver's decision on it. detailSetup tells the base
 * classes what to request and how the reply becomes rows, with weekdayName and daysText wording
 * some of the values. Either button ends in choose, which stores the decision and hands a question
 * to decide. actionFields builds the request from the row, m_decision and m_remark, so both
 * members must be set before it runs.
 */
#include "ELeaveDetail_View.h"

#include "IdValue.h"

#include <cmath>

namespace {

QString textOf(const QJsonObject &o, const char *name)
{
    return IdValue::text(o.value(QLatin1String(name)));
}

bool isOne(const QJsonValue &v)
{
    return IdValue::same(v, QJsonValue(1));
}

// The dates come from the top level of the reply, the weekdays from the header.
DetailScreen::ValueOf dayText(const char *date, const char *weekday)
{
    // The lambda keeps the two pointers, not the characters, so callers must pass strings that
    // outlive the setup, as the literals in detailSetup do. A weekday without a name leaves empty
    // brackets after the date.
    return [date, weekday](const QJsonObject &reply, const QJsonObject &h) {
        return textOf(reply, date) + QStringLiteral(" (") +
            ELeaveDetail_View::weekdayName(h.value(QLatin1String(weekday))) + QLatin1Char(')');
    };
}

} // namespace

ELeaveDetail_View::ELeaveDetail_View(Navigator *navigator, const QVariant &data)
    : ApprovalDetail(navigator, data, detailSetup())
{ }

ApprovalDetail::Setup ELeaveDetail_View::detailSetup()
{
    const auto text = &DetailScreen::field;
    DetailScreen::Setup d;
    d.title = QStringLiteral("Leave Application");
    d.path = QStringLiteral("eleave/getLeaveDetail");
    d.cached = true;
    d.fields = detailFields(
        {QStringLiteral("lv_id"), QStringLiteral("lv_hd_id"), QStringLiteral("emp_id")});
    d.noRecord.text = QStringLiteral("No eleave data. Please select another.");
    d.valueInset = kCaptionColumn;
    d.rows = {
        {QStringLiteral("lblEmployee"), QStringLiteral("Employee:"), text("emp_name")},
        {QStringLiteral("lblApplyDate"), QStringLiteral("Applied:"),
         DetailScreen::replyField("lv_apply_date")},
        {QStringLiteral("lblDateFrom"), QStringLiteral("From:"),
         dayText("lv_date_from", "dayfrom")},
        {QStringLiteral("lblDateTo"), QStringLiteral("To:"), dayText("lv_date_to", "dayto")},
        {QStringLiteral("lblLeaveType"), QStringLiteral("Type:"), text("lv_type")},
        {QStringLiteral("lblReason"), QStringLiteral("Reason:"), text("lv_note")},
        {QStringLiteral("lblDays"),
         QStringLiteral("Days:"),
         [](const QJsonObject &, const QJsonObject &h) { return daysText(h); },
         {},
         false},
    };
    return {d, QStringLiteral("eleave/runEleave"), QStringLiteral("E-leave Approval Successful.")};
}

QString ELeaveDetail_View::weekdayName(const QJsonValue &day)
{
    static const char *const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    const auto n = IdValue::asNumber(day);
    // The trunc test turns away fractions such as 2.5, and the range test keeps the index inside
    // the array: 1 gives names[0], Sunday, and 7 gives names[6], Saturday.
    if (!n || *n != std::trunc(*n) || *n < 1 || *n > 7)
        return QString();
    return QString::fromLatin1(names[int(*n) - 1]);
}

QString ELeaveDetail_View::daysText(const QJsonObject &header)
{
    // The half-day flag decides first: when it is 1, diffdays is not read, and a category other
    // than 1 counts as the second half. Without the flag, a diffdays of 3 gives "3 Day(s)".
    if (!isOne(header.value(QLatin1String("lv_half_day"))))
        return textOf(header, "diffdays") + QStringLiteral(" Day(s)");
    return isOne(header.value(QLatin1String("lv_half_category")))
        ? QStringLiteral("Half Day (1st Half)")
        : QStringLiteral("Half Day (2nd Half)");
}

void ELeaveDetail_View::setTxtRemark(const QString &text)
{
    // An unchanged text emits nothing. The one signal also announces decisionEnabled, which is
    // worked out from the same text.
    if (m_remark == text)
        return;
    m_remark = text;
    emit txtRemarkChanged();
}

void ELeaveDetail_View::approveButtonClickHandler()
{
    choose(QStringLiteral("Approve"));
}

void ELeaveDetail_View::rejectButtonClickHandler()
{
    choose(QStringLiteral("Reject"));
}

void ELeaveDetail_View::choose(const QString &decision)
{
    // The remark is checked here as well as in the property, so a click without one, or outside
    // the normal state, leaves the stored decision alone.
    if (state() != StateName::normal || !decisionEnabled())
        return;
    if (m_decision != decision) {
        // Stored before decide, because actionFields sends m_decision as approvalStatus.
        m_decision = decision;
        emit decisionChanged();
    }
    decide(QStringLiteral("Confirm ") + decision + QStringLiteral(" ?"));
}

StateHolder::Fields ELeaveDetail_View::actionFields() const
{
    return signedIn({QStringLiteral("user_no"), QStringLiteral("app_secret"),
                     QStringLiteral("comp_id")}) +
        Fields {{QStringLiteral("lv_id"), rowText(QStringLiteral("lv_id"))},
                {QStringLiteral("approverID"), rowText(QStringLiteral("approval_emp_id"))},
                {QStringLiteral("approverLevel"), rowText(QStringLiteral("approval_level"))},
                {QStringLiteral("approvalStatus"), m_decision},
                {QStringLiteral("approvalRemark"), m_remark},
                {QStringLiteral("approvalCC"), rowText(QStringLiteral("approval_email_cc"))},
                {QStringLiteral("approvalEntry"), QString()}} +
        signedIn({QStringLiteral("program_dir")});
}
