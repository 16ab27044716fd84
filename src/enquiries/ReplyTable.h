#pragma once

#include "JsonRows.h"
#include "RowFinder.h"
#include "RowModel.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The rows of a list reply as a grid: one row per reply row, in the order received, and
// one column per field of the first row, in the order the server gave them, so that a
// server with other fields still shows them all. Fields it knows get a readable caption
// and their own way of writing the value; any other field is captioned from its name.
// A column whose first value is a number is numeric (a face aligns it right). Rows are
// read when drawn, so a reply of ten thousand rows costs little more than its bytes.
class ReplyTable : public QAbstractTableModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a logic")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int columns READ columns NOTIFY columnsChanged)
    // The rows the grid shows: every reply row, or those its filter, sort and chips leave.
    Q_PROPERTY(RowFinder *finder READ finder CONSTANT)

public:
    // WrapsRole: the cell's text is wider than its column (as last sized) and takes two
    // lines; true for every cell until the columns are sized.
    enum Roles { NumericRole = Qt::UserRole + 1, WrapsRole };

    // A field the table knows: its caption and how its value is written (as the server
    // sent it when no writer is given).
    struct Known
    {
        QString field;
        QString caption;
        std::function<QString(const QJsonValue &)> write = {};
    };

    // `find` says what the grid is filtered and sorted by (texts: every value of a row,
    // written as the grid writes it, when not given).
    explicit ReplyTable(const QList<Known> &known, QObject *parent = nullptr, FindSetup find = {});

    // The reply's rows, whatever the filter shows of them.
    int count() const { return int(m_rows.size()); }
    RowFinder *finder() const { return m_finder; }
    int columns() const { return int(m_columns.size()); }
    // Replaces every row, and the columns with the fields of the first new row.
    void replace(const JsonRows &rows);

    Q_INVOKABLE QString field(int column) const;
    Q_INVOKABLE QString caption(int column) const;
    Q_INVOKABLE bool numeric(int column) const;
    // The text of the cell shown at `row` (a row the filter leaves).
    Q_INVOKABLE QString text(int row, int column) const;
    // The rows as the server sent them (an export writes their values, not their texts).
    const JsonRows &jsonRows() const { return m_rows; }

    // How a face sizes the columns: the space a cell leaves beside its text, the narrowest
    // and the widest a column may be (a longer text wraps), and the width to fill.
    struct Sizing
    {
        QFont cellFont;
        QFont headFont;
        qreal padding = 0;
        qreal least = 0;
        qreal most = 0;
        qreal room = 0;
    };
    // Sizes the columns and returns their widths: each as wide as its caption (in the
    // head's font) and its longest text among the first rows (in the cells' font), plus
    // the padding, within the bounds (a caption always shows whole); columns that leave
    // room to spare all grow by the same share to fill it. The texts are read once a
    // reply and kept. Cells then know whether their text wraps (WrapsRole), so that only
    // those pay for laying out two lines.
    QList<qreal> sizeColumns(const Sizing &sizing);
    Q_INVOKABLE QList<qreal> sizeColumns(const QFont &cellFont, const QFont &headFont,
                                         qreal padding, qreal least, qreal most, qreal room)
    {
        return sizeColumns(Sizing {cellFont, headFont, padding, least, most, room});
    }
    bool wraps(int row, int column) const;

    // A field's caption from its name: "qty_on_order" reads "Qty on order".
    static QString captionOf(const QString &field);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void columnsChanged();

private:
    struct Column
    {
        QString field;
        QString caption;
        std::function<QString(const QJsonValue &)> write;
        bool numeric = false;
    };
    // The texts of a row's cells, read once for all of them.
    const QStringList &rowTexts(int row) const;

    QList<Known> m_known;
    QList<Column> m_columns;
    JsonRows m_rows;
    RowModel *m_model; // the same rows, shared, for the finder
    RowFinder *m_finder;
    bool m_replacing = false;
    // The row drawn last.
    mutable int m_cachedRow = -1;
    mutable QStringList m_cached;
    // Per column the longest text of its caption and the first rows; read on first use.
    QStringList m_widest;
    bool m_widestRead = false;
    // The columns as last sized: their widths, and the cells' font and padding.
    QList<qreal> m_widths;
    QFont m_cellFont;
    std::optional<QFontMetricsF> m_cellMetrics;
    mutable QHash<char16_t, qreal> m_charAdvance;
    qreal m_padding = 0;
};
