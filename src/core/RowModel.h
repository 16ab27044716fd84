#pragma once

#include "JsonRows.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The rows of a list reply, kept whole as the server sent them, and the roles a face reads
// of each, declared as data:
//
//     RowModel rows({RowModel::text("doc_title"),
//                    {"state_desc", [](const QJsonObject &r) { return
//                    TextRules::replaceTokens(...); }}});
//
// A row is read, and its roles worked out, only when it is drawn, so a reply of a hundred
// thousand rows costs little more than holding its bytes. Faces get lists as this model,
// never as a QVariantList.
class RowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a logic")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Role
    {
        QByteArray name;
        std::function<QVariant(const QJsonObject &row)> value;
    };
    // A role showing a field of the row as text (a number as its decimal text, null or
    // absent as ""); the field has the role's name unless given.
    static Role text(const QByteArray &name, const QString &field = QString());

    explicit RowModel(const QList<Role> &roles, QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    // Adds the rows at the end, in their order.
    void append(const JsonRows &rows);
    void append(const QJsonArray &rows) { append(JsonRows(rows)); }
    // Replaces every row by these.
    void replace(const JsonRows &rows);
    void clear() { replace(JsonRows()); }
    // The row as the server sent it (with the changes setField made); empty out of range.
    Q_INVOKABLE QJsonObject rowAt(int row) const;
    // The rows as the server sent them, without the changes setField made.
    const JsonRows &jsonRows() const { return m_rows; }
    // Changes one field of a row on the device (a message marked read) and redraws it.
    void setField(int row, const QString &field, const QJsonValue &value);

    // Reads the rows as they are now (rowAt), from any thread: the rows are shared, not
    // copied, and later changes do not reach it.
    std::function<QJsonObject(int)> reader() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The role's value of a row by its name, as a face would read it.
    QVariant value(int row, const QByteArray &roleName) const;

signals:
    void countChanged();

private:
    QList<Role> m_roles;
    JsonRows m_rows;
    QHash<int, QJsonObject> m_changed;
    // The row drawn last, read once for all of its roles.
    mutable int m_cachedRow = -1;
    mutable QJsonObject m_cached;
};
