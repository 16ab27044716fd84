#pragma once

#include "JsonRows.h"

#include <QAbstractTableModel>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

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

public:
    enum Roles { NumericRole = Qt::UserRole + 1 };

    // A field the table knows: its caption and how its value is written (as the server
    // sent it when no writer is given).
    struct Known
    {
        QString field;
        QString caption;
        std::function<QString(const QJsonValue &)> write = {};
    };

    explicit ReplyTable(const QList<Known> &known, QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    int columns() const { return int(m_columns.size()); }
    // Replaces every row, and the columns with the fields of the first new row.
    void replace(const JsonRows &rows);

    Q_INVOKABLE QString field(int column) const;
    Q_INVOKABLE QString caption(int column) const;
    Q_INVOKABLE bool numeric(int column) const;
    Q_INVOKABLE QString text(int row, int column) const;
    // The longest text of the column among its caption and the first rows: what a face
    // sizes the column by without reading every row.
    Q_INVOKABLE QString widestText(int column) const;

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
    const QJsonObject &rowObject(int row) const;

    QList<Known> m_known;
    QList<Column> m_columns;
    JsonRows m_rows;
    // The row drawn last, read once for all of its cells.
    mutable int m_cachedRow = -1;
    mutable QJsonObject m_cached;
};
