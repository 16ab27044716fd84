#include "JsonRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

JsonRows::JsonRows(const QJsonArray &rows)
{
    if (rows.isEmpty())
        return;
    m_parts.append(rows);
    m_size = rows.size();
}

QJsonObject JsonRows::at(qsizetype i) const
{
    if (i < 0 || i >= m_size)
        return QJsonObject();
    for (const QJsonArray &part : m_parts) {
        if (i < part.size())
            return part.at(i).toObject();
        i -= part.size();
    }
    return QJsonObject();
}

QJsonArray JsonRows::toArray() const
{
    if (m_parts.size() == 1)
        return m_parts.constFirst();
    QJsonArray out;
    for (const QJsonArray &part : m_parts) {
        for (const QJsonValue &v : part)
            out.append(v);
    }
    return out;
}

void JsonRows::append(const JsonRows &more)
{
    m_parts.append(more.m_parts);
    m_size += more.m_size;
}

bool JsonRows::readReply(const QByteArray &body, QJsonObject *reply)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *reply = doc.object();
    return true;
}

bool JsonRows::isNullText(const QByteArray &body)
{
    // The reader takes only an object or an array at the top: the value is read as the
    // one element of an array. Anything longer than null and its white space is no null.
    if (body.size() > 64)
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]", &error);
    return error.error == QJsonParseError::NoError && doc.array().size() == 1 &&
        doc.array().first().isNull();
}

bool JsonRows::splitReply(const QByteArray &body, const QString &field, QJsonObject *head,
                          JsonRows *rows)
{
    QJsonObject reply;
    if (!readReply(body, &reply))
        return false;
    JsonRows found;
    const auto it = reply.find(field);
    if (it != reply.end() && it->isArray()) {
        found = JsonRows(it->toArray());
        *it = QJsonArray();
    }
    *head = reply;
    *rows = found;
    return true;
}
