/*
 * Keeps the rows as received and turns a field into text when a view asks for its role. A view
 * asks for the roles of a row one by one, so data() holds on to the last row it read. Only
 * append() changes the rows, and it leaves the existing indexes alone, which is why the held row
 * never needs to be dropped.
 */
#include "ApprovalRowModel.h"

#include "IdValue.h"
#include "TextRules.h"

ApprovalRowModel::ApprovalRowModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void ApprovalRowModel::append(const JsonRows &rows)
{
    if (rows.isEmpty())
        return;
    const int first = count();
    // The range is inclusive: with 3 rows held and 2 added it runs from 3 to 4. An empty batch has
    // to return earlier, as its last index would lie below its first.
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    emit countChanged();
}

QJsonObject ApprovalRowModel::rowAt(int row) const
{
    if (row < 0 || row >= count())
        return QJsonObject();
    return m_rows.at(row);
}

int ApprovalRowModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and the rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QString ApprovalRowModel::leaveDates(const QJsonObject &row)
{
    return IdValue::text(row.value(QLatin1String("lv_date_from"))) + QStringLiteral(" to ") +
        IdValue::text(row.value(QLatin1String("lv_date_to")));
}

QVariant ApprovalRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    // The cached index starts at -1, which no valid index has, so the first call reads its row.
    // Three roles of row 5 followed by one of row 6 make two reads.
    if (m_cachedRow != index.row()) {
        m_cached = m_rows.at(index.row());
        m_cachedRow = index.row();
    }
    const QJsonObject &row = m_cached;
    switch (role) {
    case DocTitleRole:
        return IdValue::text(row.value(QLatin1String("doc_title")));
    case StateDescRole:
        return TextRules::replaceTokens(
            IdValue::text(row.value(QLatin1String("wf_workflow_state_desc"))));
    case EmpNameRole:
        return IdValue::text(row.value(QLatin1String("emp_name")));
    case DateFromRole:
        return IdValue::text(row.value(QLatin1String("lv_date_from")));
    case DateToRole:
        return IdValue::text(row.value(QLatin1String("lv_date_to")));
    case LeaveDatesRole:
        return leaveDates(row);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ApprovalRowModel::roleNames() const
{
    return {
        {DocTitleRole, "doc_title"}, {StateDescRole, "state_desc"},
        {EmpNameRole, "emp_name"},   {DateFromRole, "lv_date_from"},
        {DateToRole, "lv_date_to"},  {LeaveDatesRole, "leave_dates"},
    };
}
