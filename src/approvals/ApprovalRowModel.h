#pragma once

#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonObject>
#include "JsonRows.h"
#include <QtQml/qqmlregistration.h>

// The rows of an approval list, kept whole as the server sent them. A row is read, and
// the texts it shows are worked out, only when it is drawn, so a reply of a hundred
// thousand rows costs little more than holding its bytes.
class ApprovalRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a list screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        DocTitleRole = Qt::UserRole + 1,
        StateDescRole,
        EmpNameRole,
        DateFromRole,
        DateToRole,
        LeaveDatesRole,
    };
    Q_ENUM(Role)

    explicit ApprovalRowModel(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    // Adds the rows at the end, in their order.
    void append(const JsonRows &rows);
    void append(const QJsonArray &rows) { append(JsonRows(rows)); }
    QJsonObject rowAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // How the leave row joins the first and the last day.
    static QString leaveDates(const QJsonObject &row);

signals:
    void countChanged();

private:
    JsonRows m_rows;
    // The row drawn last, read once for all of its texts.
    mutable int m_cachedRow = -1;
    mutable QJsonObject m_cached;
};
