/*
 * Turns a list reply into a table model whose columns are rebuilt from every reply. replace()
 * stores the rows, passes them to the finder's model and derives the columns; cell texts are then
 * written on demand, one row at a time. Two row numberings meet here: the model's rows are those
 * the finder leaves, while m_rows, rowTexts() and the sizing sample count the reply's own rows,
 * and text() translates between them. sizeColumns() has to run after each replace() before wraps()
 * can tell cells apart.
 */
#include "ReplyTable.h"

#include "IdValue.h"

namespace {

// Enough rows to size a column by; the rest are elided where longer.
constexpr int kSampledRows = 100;

} // namespace

ReplyTable::ReplyTable(const QList<Known> &known, QObject *parent, FindSetup find)
    : QAbstractTableModel(parent)
    , m_known(known)
    , m_model(new RowModel({}, this))
{
    if (!find.texts) {
        // Captures its own copy of `known` and writes values as the cells do, so a search matches
        // what the grid shows rather than the raw value.
        find.texts = [known](const QJsonObject &row) {
            QStringList texts;
            for (auto it = row.begin(); it != row.end(); ++it) {
                std::function<QString(const QJsonValue &)> write;
                for (const Known &k : known) {
                    if (k.field == it.key())
                        write = k.write;
                }
                texts.append(write ? write(it.value()) : IdValue::text(it.value()));
            }
            return texts;
        };
    }
    m_finder = new RowFinder(m_model, find, this);
    // The filter's own changes of the rows shown; a reply's are told by replace().
    connect(m_finder, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Inside replace() a model reset is already open, and the finder's own reset must not
        // start a second one within it.
        if (!m_replacing)
            beginResetModel();
    });
    connect(m_finder, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_replacing) {
            m_cachedRow = -1;
            endResetModel();
        }
    });
}

// simplified() trims the ends and folds runs of blanks, so "_qty__sold" reads "Qty sold". A name
// made of underscores alone becomes empty, hence the check before the first character is raised.
QString ReplyTable::captionOf(const QString &field)
{
    QString caption = field;
    caption.replace(QLatin1Char('_'), QLatin1Char(' '));
    caption = caption.simplified();
    if (!caption.isEmpty())
        caption[0] = caption.at(0).toUpper();
    return caption;
}

// The rows, the finder's model and the columns all change within one reset, so a view does not see
// new rows under old columns. countChanged follows the size of the reply, not the number of rows
// the filter leaves.
void ReplyTable::replace(const JsonRows &rows)
{
    const int rowsBefore = count();
    beginResetModel();
    m_rows = rows;
    m_replacing = true;
    m_model->replace(rows);
    m_replacing = false;
    // The cached texts and the sampled longest texts belong to the old rows and columns; kept,
    // they would show old values or be indexed with the wrong column count.
    m_cachedRow = -1;
    m_cached.clear();
    m_widest.clear();
    m_widestRead = false;
    // Without widths, wraps() answers true for every cell, and the next sizeColumns() counts as a
    // first sizing and sends no dataChanged.
    m_widths.clear();
    m_columns.clear();
    const QJsonObject first = rows.at(0);
    // The server's order when the reply kept it; the parsed row's (by name) otherwise.
    const QStringList fields = rows.fieldOrder().isEmpty() ? first.keys() : rows.fieldOrder();
    for (const QString &name : fields) {
        // Only the JSON type in the first row decides: 12 makes the column numeric, while "12" or
        // null there does not, whatever later rows hold.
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

// Takes a row of the reply, not a shown row. The returned reference points at the single cached
// row, so it holds only until another row is asked for or the rows are replaced.
const QStringList &ReplyTable::rowTexts(int row) const
{
    if (m_cachedRow != row) {
        const QJsonObject object = m_rows.at(row);
        m_cached.clear();
        m_cached.reserve(m_columns.size());
        for (const Column &c : std::as_const(m_columns)) {
            const QJsonValue value = object.value(c.field);
            m_cached.append(c.write ? c.write(value) : IdValue::text(value));
        }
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
    // The finder maps the shown row to its row in the reply; a negative answer means there is
    // none, and the text is empty.
    const int source = m_finder->sourceRow(row);
    if (source < 0 || column < 0 || column >= columns())
        return QString();
    return rowTexts(source).at(column);
}

QList<qreal> ReplyTable::sizeColumns(const Sizing &sizing)
{
    if (!m_widestRead) {
        // Row by row, so that each row is read once.
        m_widest.clear();
        // Starting from the captions gives each column an entry even when the reply has no rows.
        for (const Column &c : std::as_const(m_columns))
            m_widest.append(c.caption);
        const int rows = qMin(count(), kSampledRows);
        for (int r = 0; r < rows; ++r) {
            const QStringList &texts = rowTexts(r);
            for (int c = 0; c < texts.size(); ++c) {
                // Length is compared in characters, which is cheap; only the winning text of each
                // column is measured in pixels below.
                if (texts.at(c).size() > m_widest.at(c).size())
                    m_widest[c] = texts.at(c);
            }
        }
        m_widestRead = true;
    }
    const QFontMetricsF cell(sizing.cellFont);
    const QFontMetricsF head(sizing.headFont);
    QList<qreal> widths;
    qreal total = 0;
    for (int c = 0; c < columns(); ++c) {
        const qreal caption = head.horizontalAdvance(m_columns.at(c).caption) + sizing.padding;
        const qreal text = cell.horizontalAdvance(m_widest.at(c)) + sizing.padding;
        // With least 40 and most 150, a text of 180 and a caption of 60 give 150. A caption of 170
        // gives 170, since the upper bound applies to the text alone.
        const qreal w = qMax(qMax(qMin(text, sizing.most), caption), sizing.least);
        widths.append(w);
        total += w;
    }
    // Columns totalling 300 in a room of 600 are all doubled. A total beyond the room is left as
    // it is, so the table may be wider than the space given.
    if (total > 0 && total < sizing.room) {
        const qreal stretch = sizing.room / total;
        for (qreal &w : widths)
            w *= stretch;
    }
    // Cells are told only when sized again: the first sizing of a reply comes before
    // any cell is made (and telling 70 000 cells costs a lookup each).
    const bool changed = !m_widths.isEmpty() &&
        (widths != m_widths || m_cellFont != sizing.cellFont || m_padding != sizing.padding);
    // `changed` compares against the previous sizing, so these members may be overwritten only
    // after it is worked out.
    m_widths = widths;
    // The kept advances were measured in the old font and would give wrong sums in the new one.
    if (m_cellFont != sizing.cellFont)
        m_charAdvance.clear();
    m_cellFont = sizing.cellFont;
    m_cellMetrics = cell;
    m_padding = sizing.padding;
    // With no rows or columns shown there is no valid last index to report.
    if (changed && rowCount() > 0 && columns() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns() - 1), {WrapsRole});
    return widths;
}

bool ReplyTable::wraps(int row, int column) const
{
    if (column < 0 || column >= m_widths.size() || !m_cellMetrics)
        return true;
    const QString t = text(row, column);
    const qreal room = m_widths.at(column) - m_padding;
    // Most texts are well within their column, which the sum of their characters' advances
    // (kept per character) says without shaping the text; a text near the edge is measured
    // whole. The margin covers kerning.
    qreal sum = 0;
    for (const QChar ch : t) {
        auto it = m_charAdvance.constFind(ch.unicode());
        if (it == m_charAdvance.cend())
            it = m_charAdvance.insert(ch.unicode(), m_cellMetrics->horizontalAdvance(ch));
        sum += *it;
    }
    // A sum of 100 needs a room of 106 to pass here (100 * 1.05 + 1). With a room of 103 the whole
    // text is measured, and it wraps only if that exact width is over 103.
    if (sum * 1.05 + 1 <= room)
        return false;
    return m_cellMetrics->horizontalAdvance(t) > room;
}

// Counts the rows the finder leaves, unlike count(). A valid parent has no children, as the table
// is flat.
int ReplyTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_finder->count();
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
    if (role == WrapsRole)
        return wraps(index.row(), index.column());
    return QVariant();
}

QVariant ReplyTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers number the shown rows from 1.
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(QString::number(section + 1)) : QVariant();
    if (role == Qt::DisplayRole)
        return caption(section);
    if (role == NumericRole)
        return numeric(section);
    return QVariant();
}

// This map replaces the base class's, so "display" has to be listed again beside the two added
// roles.
QHash<int, QByteArray> ReplyTable::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {NumericRole, "numeric"}, {WrapsRole, "wraps"}};
}
