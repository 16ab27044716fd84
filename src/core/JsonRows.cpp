#include "JsonRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <simdjson.h>

#include <string_view>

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
    if (m_size == 0)
        m_fieldOrder = more.m_fieldOrder;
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
                          JsonRows *rows, FieldOrder order)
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
    if (order == FieldOrder::Kept && !found.isEmpty())
        found.m_fieldOrder = firstRowFields(body, field);
    *head = reply;
    *rows = found;
    return true;
}

QStringList JsonRows::firstRowFields(const QByteArray &body, const QString &field)
{
    // Qt's reader has checked the body already; this pass only walks it, and skips every
    // row after the first without reading it.
    namespace od = simdjson::ondemand;
    const simdjson::padded_string padded(body.constData(), size_t(body.size()));
    od::parser parser;
    od::document doc;
    od::object root;
    if (parser.iterate(padded).get(doc) || doc.get_object().get(root))
        return {};
    const QByteArray wanted = field.toUtf8();
    const std::string_view wantedKey(wanted.constData(), size_t(wanted.size()));
    QStringList found;
    for (auto member : root) {
        std::string_view key;
        if (member.unescaped_key().get(key))
            return {};
        if (key != wantedKey)
            continue;
        od::array array;
        if (member.value().get_array().get(array)) {
            found.clear();
            continue;
        }
        QStringList names;
        for (auto element : array) {
            od::object row;
            if (!element.get_object().get(row)) {
                for (auto rowField : row) {
                    std::string_view name;
                    if (rowField.unescaped_key().get(name))
                        return {};
                    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
                    // A name given twice keeps its first place, and its last value.
                    if (!names.contains(text))
                        names.append(text);
                }
            }
            break;
        }
        found = names;
    }
    return found;
}
