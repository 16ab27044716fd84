#include "RowModel.h"

#include "IdValue.h"
#include "TextRules.h"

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
    if (m_cachedRow == row)
        m_cachedRow = -1;
    emit dataChanged(index(row), index(row));
}

std::function<QJsonObject(int)> RowModel::reader() const
{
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
    const int r = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= count() || r < 0 || r >= m_roles.size())
        return QVariant();
    if (m_cachedRow != index.row()) {
        m_cached = rowAt(index.row());
        // A text longer than anything shown is cut once here, not in every role that
        // reads it.
        for (auto it = m_cached.begin(); it != m_cached.end(); ++it) {
            if (it.value().isString()) {
                const QString text = it.value().toString();
                if (text.size() > TextRules::kWholeChars)
                    it.value() = TextRules::cut(text, TextRules::kWholeChars);
            }
        }
        m_cachedRow = index.row();
        m_cachedValues = QList<QVariant>(m_roles.size());
        m_cachedDone = QList<bool>(m_roles.size(), false);
    }
    // Each role once for the row drawn last: a delegate asks for every role, and a long
    // text is costly to convert and to cut.
    if (!m_cachedDone.at(r)) {
        m_cachedValues[r] = shownValue(m_roles.at(r), m_cached);
        m_cachedDone[r] = true;
    }
    return m_cachedValues.at(r);
}

QVariant RowModel::shownValue(const Role &declared, const QJsonObject &row)
{
    if (!declared.value)
        return QVariant();
    // A row draws a server's text cut to what lays out at once.
    QVariant value = declared.value(row);
    if (value.typeId() == QMetaType::QString) {
        if (value.toString().size() > TextRules::kLineChars)
            return TextRules::cut(value.toString());
    } else if (value.typeId() == QMetaType::QStringList) {
        QStringList texts = value.toStringList();
        for (QString &text : texts) {
            if (text.size() > TextRules::kLineChars)
                text = TextRules::cut(text);
        }
        return texts;
    }
    return value;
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
