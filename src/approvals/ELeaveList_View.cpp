/*
 * Describes the list of leave applications as data: the request, the roles a row shows, and the
 * texts, sort keys and chips it can be found by. leaveDates serves both the leave_dates role and
 * the search texts, so a search matches the dates as they are shown.
 */
#include "ELeaveList_View.h"

#include "IdValue.h"

ELeaveList_View::ELeaveList_View(Navigator *navigator, const QVariant &data)
    : ListScreen(navigator, data, listSetup())
{ }

QString ELeaveList_View::leaveDates(const QJsonObject &row)
{
    return IdValue::text(row.value(QLatin1String("lv_date_from"))) + QStringLiteral(" to ") +
        IdValue::text(row.value(QLatin1String("lv_date_to")));
}

ListScreen::Setup ELeaveList_View::listSetup()
{
    Setup s;
    s.title = QStringLiteral("E-Leave");
    s.path = QStringLiteral("eleave/getLeaveList");
    s.cached = true;
    s.rowsField = QStringLiteral("el_list");
    s.emptyText = QStringLiteral("No E-Leave right now, thank you.");
    s.detailScreen = QStringLiteral("ELeaveDetail_View");
    s.roles = {RowModel::text("emp_name"),
               RowModel::text("lv_date_from"),
               RowModel::text("lv_date_to"),
               {"leave_dates", [](const QJsonObject &row) -> QVariant {
                    return leaveDates(row);
                }}};
    const auto field = [](const char *name) {
        // QLatin1String holds only a pointer, so the name given to field must outlive the returned
        // lambda; the string literals used below do.
        return [key = QLatin1String(name)](const QJsonObject &row) {
            return IdValue::text(row.value(key));
        };
    };
    // Found by the name, the dates, the leave's type and its numbers; chips by type.
    s.find.texts = [](const QJsonObject &row) {
        QStringList texts {leaveDates(row)};
        for (const char *name : {"emp_name", "lv_type", "lv_id", "emp_id"})
            texts.append(IdValue::text(row.value(QLatin1String(name))));
        return texts;
    };
    // The sort keys are texts; Date hands over lv_date_from as it was sent, without parsing it as
    // a date.
    s.find.sorts = {{QStringLiteral("Name"), field("emp_name")},
                    {QStringLiteral("Date"), field("lv_date_from")},
                    {QStringLiteral("Type"), field("lv_type")}};
    s.find.chips = {{QStringLiteral("Type"), field("lv_type")}};
    return s;
}
