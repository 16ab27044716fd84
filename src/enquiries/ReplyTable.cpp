#include "ReplyTable.h"

#include "IdValue.h"

namespace {

// Enough rows to size a column by; the rest are elided where longer.
constexpr int kSampledRows = 100;

} // namespace

ReplyTable::ReplyTable(const QList<Known> &known, QObject *parent)
    : QAbstractTableModel(parent), m_known(known)
{ }

QString ReplyTable::captionOf(const QString &field)
{
    QString caption = field;
    caption.replace(QLatin1Char('_'), QLatin1Char(' '));
    caption = caption.simplified();
    if (!caption.isEmpty())
        caption[0] = caption.at(0).toUpper();
    return caption;
}

void ReplyTable::replace(const JsonRows &rows)
{
    const int rowsBefore = count();
    beginResetModel();
    m_rows = rows;
    m_cachedRow = -1;
    m_cached = QJsonObject();
    m_columns.clear();
    const QJsonObject first = rows.at(0);
    // The server's order when the reply kept it; the parsed row's (by name) otherwise.
    const QStringList fields = rows.fieldOrder().isEmpty() ? first.keys() : rows.fieldOrder();
    for (const QString &name : fields) {
        Column c {name, captionOf(name), {}, first.value(name).isDouble()};
        for (const Known &k : std::as_const(m_known)) {
            if (k.field == name) {
                c.caption = k.caption;
                c.write = k.write;
                break;
            }
        }
        m_columns.append(c);
    }
    endResetModel();
    if (count() != rowsBefore)
        emit countChanged();
    // Every reply may bring other fields; a face sizes its columns again.
    emit columnsChanged();
}

const QJsonObject &ReplyTable::rowObject(int row) const
{
    if (m_cachedRow != row) {
        m_cached = m_rows.at(row);
        m_cachedRow = row;
    }
    return m_cached;
}

QString ReplyTable::field(int column) const
{
    return column >= 0 && column < columns() ? m_columns.at(column).field : QString();
}

QString ReplyTable::caption(int column) const
{
    return column >= 0 && column < columns() ? m_columns.at(column).caption : QString();
}

bool ReplyTable::numeric(int column) const
{
    return column >= 0 && column < columns() && m_columns.at(column).numeric;
}

QString ReplyTable::text(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= columns())
        return QString();
    const Column &c = m_columns.at(column);
    const QJsonValue value = rowObject(row).value(c.field);
    return c.write ? c.write(value) : IdValue::text(value);
}

QString ReplyTable::widestText(int column) const
{
    QString widest = caption(column);
    const int rows = qMin(count(), kSampledRows);
    for (int r = 0; r < rows; ++r) {
        const QString t = text(r, column);
        if (t.size() > widest.size())
            widest = t;
    }
    return widest;
}

int ReplyTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int ReplyTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant ReplyTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == NumericRole)
        return numeric(index.column());
    return QVariant();
}

QVariant ReplyTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(QString::number(section + 1)) : QVariant();
    if (role == Qt::DisplayRole)
        return caption(section);
    if (role == NumericRole)
        return numeric(section);
    return QVariant();
}

QHash<int, QByteArray> ReplyTable::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {NumericRole, "numeric"}};
}
