#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The rows of a long list reply, kept as the bytes they came in and read one by one
// when a screen needs them. A reply of ten thousand rows is checked for being JSON in one
// quick pass, but only the rows on show are ever turned into objects.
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

    // Splits a reply body: `head` is the reply with the array under `field` left empty,
    // `rows` the elements of that array. False when the body is not one JSON object, in
    // which case neither is touched. Without such an array the head is the whole reply.
    static bool splitReply(const QByteArray &body, const QString &field, QJsonObject *head,
                           JsonRows *rows);
    // True when the bytes are one well-formed JSON value (RFC 8259, UTF-8 text).
    static bool isValidJson(const QByteArray &bytes);

private:
    struct Segment
    {
        QByteArray body;              // the reply the rows were cut from
        QList<qsizetype> bounds;      // start, end, start, end, ... into body
        QJsonArray parsed;            // or rows that came parsed already
        qsizetype size() const { return body.isNull() ? parsed.size() : bounds.size() / 2; }
    };
    QList<Segment> m_segments;
    qsizetype m_size = 0;
};
