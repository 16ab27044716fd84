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
    return s;
}
