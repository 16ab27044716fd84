#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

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

    // Reads a reply body: true when it is one JSON object, which then goes to `reply`.
    // Every reply is read here, so every screen accepts and refuses the same bodies.
    static bool readReply(const QByteArray &body, QJsonObject *reply);

    // True when the body is the JSON text null (white space around it allowed).
    static bool isNullText(const QByteArray &body);

    // Reads a reply body and splits it: `head` is the reply with the array under `field`
    // left empty, `rows` the elements of that array. False when the body is not one JSON
    // object, in which case neither is touched. Without such an array the head is the
    // whole reply.
    static bool splitReply(const QByteArray &body, const QString &field, QJsonObject *head,
                           JsonRows *rows);

private:
    QList<QJsonArray> m_parts;
    qsizetype m_size = 0;
};
