/*
 * Holds the rows of a list reply and serves them to views through declared roles. A field changed
 * on the device goes into m_changed, an overlay keyed by row number, and reads look there before
 * the rows as sent. data keeps the last row it read for the next role asked, so code that changes
 * a row must drop that copy too.
 */
#include "RowModel.h"

#include "IdValue.h"

RowModel::Role RowModel::text(const QByteArray &name, const QString &field)
{
    const QString key = field.isEmpty() ? QString::fromLatin1(name) : field;
    return {name, [key](const QJsonObject &row) -> QVariant {
                return IdValue::text(row.value(key));
            }};
}

RowModel::RowModel(const QList<Role> &roles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(roles)
{ }

void RowModel::append(const JsonRows &rows)
{
    if (rows.isEmpty())
        return;
    // With 3 rows held and 2 added, the range announced is 3 to 4, both ends included; no rows
    // would make it end before it starts.
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
    emit countChanged();
}

void RowModel::replace(const JsonRows &rows)
{
    const int before = count();
    beginResetModel();
    m_rows = rows;
    // Changes are keyed by row number, so any left here would cover the new rows that take those
    // numbers.
    m_changed.clear();
    m_cachedRow = -1;
    m_cached = QJsonObject();
    endResetModel();
    if (count() != before)
        emit countChanged();
}

QJsonObject RowModel::rowAt(int row) const
{
    if (row < 0 || row >= count())
        return QJsonObject();
    const auto changed = m_changed.constFind(row);
    return changed != m_changed.cend() ? *changed : m_rows.at(row);
}

void RowModel::setField(int row, const QString &field, const QJsonValue &value)
{
    if (row < 0 || row >= count())
        return;
    QJsonObject object = rowAt(row);
    object.insert(field, value);
    m_changed.insert(row, object);
    // Dropped before dataChanged, since a view may read the row again while the signal is being
    // delivered.
    if (m_cachedRow == row)
        m_cachedRow = -1;
    emit dataChanged(index(row), index(row));
}

std::function<QJsonObject(int)> RowModel::reader() const
{
    // The row number is not checked here, unlike in rowAt, so callers keep to the rows present
    // when the reader was made.
    return [rows = m_rows, changed = m_changed](int row) {
        const auto it = changed.constFind(row);
        return it != changed.cend() ? *it : rows.at(row);
    };
}

int RowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RowModel::data(const QModelIndex &index, int role) const
{
    // The first declared role is Qt::UserRole + 1 and gives r = 0, as in roleNames; built-in roles
    // such as Qt::DisplayRole give a negative r and get an empty value.
    const int r = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= count() || r < 0 || r >= m_roles.size())
        return QVariant();
    if (m_cachedRow != index.row()) {
        m_cached = rowAt(index.row());
        m_cachedRow = index.row();
    }
    const Role &declared = m_roles.at(r);
    return declared.value ? declared.value(m_cached) : QVariant();
}

QHash<int, QByteArray> RowModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles.at(i).name);
    return names;
}

QVariant RowModel::value(int row, const QByteArray &roleName) const
{
    for (int i = 0; i < m_roles.size(); ++i) {
        if (m_roles.at(i).name == roleName)
            return data(index(row), Qt::UserRole + 1 + i);
    }
    return QVariant();
}
