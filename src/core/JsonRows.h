#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of a list reply, as one list over the arrays of one or more replies. Rows stay
// in the parsed reply (shared, not copied) and become objects one at a time, when a screen
// draws them.
class JsonRows
{
public:
    JsonRows() = default;
    explicit JsonRows(const QJsonArray &rows);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The row as an object; a row that is not an object reads as an empty one.
    QJsonObject at(qsizetype i) const;
    QJsonArray toArray() const;
    void append(const JsonRows &more);

    // The names of the first row's fields in the order the body gave them; parsed rows
    // list their fields sorted by name, so a face that shows a row's own fields in the
    // server's order reads them here. Empty unless the reply was split with
    // FieldOrder::Kept (or when the first row is no object).
    QStringList fieldOrder() const { return m_fieldOrder; }
    enum class FieldOrder { Dropped, Kept };

    // Reads a reply body: true when it is one JSON object, which then goes to `reply`.
    // Every reply is read here, so every screen accepts and refuses the same bodies.
    static bool readReply(const QByteArray &body, QJsonObject *reply);

    // True when the body is the JSON text null (white space around it allowed).
    static bool isNullText(const QByteArray &body);

    // Reads a reply body and splits it: `head` is the reply with the array under `field`
    // left empty, `rows` the elements of that array. False when the body is not one JSON
    // object, in which case neither is touched. Without such an array the head is the
    // whole reply. With FieldOrder::Kept the body is read a second time, for the first
    // row's field names in their order; other lists skip that cost.
    static bool splitReply(const QByteArray &body, const QString &field, QJsonObject *head,
                           JsonRows *rows, FieldOrder order = FieldOrder::Dropped);

private:
    // The first row's field names in the body's order, of the array under `field` (the
    // last such member, as for the parsed reply).
    static QStringList firstRowFields(const QByteArray &body, const QString &field);

    QList<QJsonArray> m_parts;
    qsizetype m_size = 0;
    QStringList m_fieldOrder;
};
