#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The rows of a list reply, as one list over the arrays of one or more replies. A row
// stays as the bytes of the reply it came in (shared, not copied) and becomes an object
// when a screen reads it; rows handed over as an array stay in it.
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
    // The named fields of row i as texts, in the order asked: a string as it reads, a
    // number as the server wrote it, "true" or "false", and "" for null, for a field that is
    // missing and for an object or array (the last of repeated names counts, as for
    // at()). A row that lies in its reply's bytes is read there without being made an
    // object, so that writing out many rows is cheap.
    QStringList texts(qsizetype i, const QList<QByteArray> &fields) const;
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
    // whole reply. It takes and refuses the bodies readReply() does, and finds the same
    // values in them: simdjson checks the body and finds where each row lies, Qt's reader
    // reads the head now and each row when it is read; a body simdjson refuses, or that
    // holds what Qt's reader reads otherwise, is read by Qt's reader whole. With
    // FieldOrder::Kept the rows also know the first row's field names in their order.
    static bool splitReply(const QByteArray &body, const QString &field, QJsonObject *head,
                           JsonRows *rows, FieldOrder order = FieldOrder::Dropped);
    // The room splitReply() reads past a body's end; a body with less room after it
    // (QByteArray::capacity()) is copied first.
    static constexpr qsizetype kReadAhead = 64;

private:
    // The rows of one reply: parsed, or where each lies in the reply's body.
    struct Part
    {
        QJsonArray parsed;
        QByteArray body;
        // Per row its start and length in the body; a start of -1 for a row that is no
        // object.
        QList<qsizetype> bounds;
        // The whole array in the body.
        qsizetype arrayStart = 0;
        qsizetype arrayLength = 0;
        qsizetype size() const { return body.isNull() ? parsed.size() : bounds.size() / 2; }
        QJsonObject at(qsizetype i) const;
        QJsonArray toArray() const;
    };
    static bool splitByQt(const QByteArray &body, const QString &field, QJsonObject *head,
                          JsonRows *rows, FieldOrder order);
    static bool splitFast(const QByteArray &body, const QString &field, QJsonObject *head,
                          JsonRows *rows, FieldOrder order);

    QList<Part> m_parts;
    qsizetype m_size = 0;
    QStringList m_fieldOrder;
};
