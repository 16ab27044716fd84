#include "JsonRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <QLocale>

#include <simdjson.h>

#include <optional>
#include <string_view>

namespace {

namespace od = simdjson::ondemand;

static_assert(JsonRows::kReadAhead >= qsizetype(simdjson::SIMDJSON_PADDING));

// The body as simdjson reads it: the body's own bytes when it has room for simdjson's
// read-ahead after them, a padded copy otherwise.
class Padded
{
public:
    explicit Padded(const QByteArray &body)
    {
        const size_t size = size_t(body.size());
        // The room after the bytes (capacity() also counts room before them); reading the
        // data pointer does not detach.
        const qsizetype room = const_cast<QByteArray &>(body).data_ptr().freeSpaceAtEnd();
        if (room >= JsonRows::kReadAhead) {
            m_view = simdjson::padded_string_view(body.constData(), size,
                                                  size + simdjson::SIMDJSON_PADDING);
        } else {
            m_copy = simdjson::padded_string(body.constData(), size);
            m_view = simdjson::padded_string_view(m_copy.data(), size,
                                                  size + simdjson::SIMDJSON_PADDING);
        }
    }
    const simdjson::padded_string_view &view() const { return m_view; }
    // The offset in the body of a place simdjson points at.
    qsizetype offset(const char *at) const { return qsizetype(at - m_view.data()); }
    // A part of the body as its own document, with the read-ahead that follows it.
    simdjson::padded_string_view part(qsizetype start, qsizetype length) const
    {
        return simdjson::padded_string_view(m_view.data() + start, size_t(length),
                                            m_view.size() + simdjson::SIMDJSON_PADDING -
                                                size_t(start));
    }

private:
    simdjson::padded_string m_copy;
    simdjson::padded_string_view m_view;
};

// Qt's reader refuses a number that comes out as zero although its digits are not all
// zeros (1e-400 or 2e-324: too small for a double); simdjson takes it as 0. Only numbers
// that came out as zero can be such, so a body without one is read alike by both.
bool holdsZeroNumber(simdjson::dom::element e)
{
    switch (e.type()) {
    case simdjson::dom::element_type::ARRAY:
        for (simdjson::dom::element child : simdjson::dom::array(e)) {
            if (holdsZeroNumber(child))
                return true;
        }
        return false;
    case simdjson::dom::element_type::OBJECT:
        for (simdjson::dom::key_value_pair field : simdjson::dom::object(e)) {
            if (holdsZeroNumber(field.value))
                return true;
        }
        return false;
    case simdjson::dom::element_type::DOUBLE:
        return e.get_double().value_unsafe() == 0;
    default:
        return false;
    }
}

// A number written with a digit other than zero before its exponent.
bool writtenAsNonZero(std::string_view token)
{
    for (const char c : token) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

// True when a number in the value came out as zero but is not written as zero; nullopt
// when the walk fails.
std::optional<bool> holdsTooSmallNumber(od::value value)
{
    od::json_type type;
    if (value.type().get(type))
        return std::nullopt;
    switch (type) {
    case od::json_type::object: {
        od::object object;
        if (value.get_object().get(object))
            return std::nullopt;
        for (auto field : object) {
            od::value child;
            if (field.value().get(child))
                return std::nullopt;
            const std::optional<bool> found = holdsTooSmallNumber(child);
            if (found != false)
                return found;
        }
        return false;
    }
    case od::json_type::array: {
        od::array array;
        if (value.get_array().get(array))
            return std::nullopt;
        for (auto element : array) {
            od::value child;
            if (element.get(child))
                return std::nullopt;
            const std::optional<bool> found = holdsTooSmallNumber(child);
            if (found != false)
                return found;
        }
        return false;
    }
    case od::json_type::number: {
        const std::string_view token = value.raw_json_token();
        double number = 0;
        if (value.get_double().get(number))
            return std::nullopt;
        return number == 0 && writtenAsNonZero(token);
    }
    default:
        return false;
    }
}

// The names of an object's fields in the order the body gives them; a name given twice
// keeps its first place (and, in the parsed object, its last value). Empty on a failure.
QStringList fieldNames(od::object row)
{
    QStringList names;
    for (auto field : row) {
        std::string_view name;
        if (field.unescaped_key().get(name))
            return {};
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        if (!names.contains(text))
            names.append(text);
    }
    return names;
}

// The first row's field names in the body's order, of the array under `field` (the
// last such member, as for the parsed reply).
QStringList firstRowFields(const QByteArray &body, const QString &field)
{
    // Qt's reader has checked the body already; this pass only walks it, and skips every
    // row after the first without reading it.
    const Padded padded(body);
    od::parser parser;
    od::document doc;
    od::object root;
    if (parser.iterate(padded.view()).get(doc) || doc.get_object().get(root))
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
        found.clear();
        if (member.value().get_array().get(array))
            continue;
        for (auto element : array) {
            od::object row;
            if (!element.get_object().get(row))
                found = fieldNames(row);
            break;
        }
    }
    return found;
}

} // namespace

JsonRows::JsonRows(const QJsonArray &rows)
{
    if (rows.isEmpty())
        return;
    Part part;
    part.parsed = rows;
    m_parts.append(part);
    m_size = rows.size();
}

QJsonObject JsonRows::Part::at(qsizetype i) const
{
    if (body.isNull())
        return parsed.at(i).toObject();
    const qsizetype start = bounds.at(2 * i);
    if (start < 0)
        return QJsonObject();
    return QJsonDocument::fromJson(
               QByteArray::fromRawData(body.constData() + start, bounds.at(2 * i + 1)))
        .object();
}

QJsonArray JsonRows::Part::toArray() const
{
    if (body.isNull())
        return parsed;
    return QJsonDocument::fromJson(
               QByteArray::fromRawData(body.constData() + arrayStart, arrayLength))
        .array();
}

namespace {

// A value as a text, as texts() gives it; false when the row cannot be read.
bool valueText(od::value value, QString *out)
{
    od::json_type type;
    if (value.type().get(type))
        return false;
    switch (type) {
    case od::json_type::string: {
        std::string_view text;
        if (value.get_string().get(text))
            return false;
        *out = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return true;
    }
    case od::json_type::number: {
        const std::string_view raw = value.raw_json_token();
        // The token ends at the number's last digit or at the white space after it.
        qsizetype n = qsizetype(raw.size());
        while (n > 0 &&
               (raw[size_t(n - 1)] == ' ' || raw[size_t(n - 1)] == '\n' ||
                raw[size_t(n - 1)] == '\r' || raw[size_t(n - 1)] == '\t'))
            --n;
        *out = QString::fromLatin1(raw.data(), n);
        return true;
    }
    case od::json_type::boolean: {
        bool b = false;
        if (value.get_bool().get(b))
            return false;
        *out = b ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    }
    default:
        out->clear();
        return true;
    }
}

QString qtText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

} // namespace

QStringList JsonRows::texts(qsizetype i, const QList<QByteArray> &fields) const
{
    QStringList out(fields.size());
    if (i < 0 || i >= m_size)
        return out;
    const Part *part = nullptr;
    for (const Part &p : m_parts) {
        if (i < p.size()) {
            part = &p;
            break;
        }
        i -= p.size();
    }
    if (!part)
        return out;
    const auto fromObject = [&] {
        const QJsonObject row = part->at(i);
        for (qsizetype f = 0; f < fields.size(); ++f)
            out[f] = qtText(row.value(QLatin1String(fields.at(f))));
        return out;
    };
    if (part->body.isNull())
        return fromObject();
    const qsizetype start = part->bounds.at(2 * i);
    if (start < 0)
        return out;
    // The row as its own document, with the body's read-ahead after it.
    const Padded padded(part->body);
    thread_local od::parser parser;
    od::document doc;
    od::object row;
    if (parser.iterate(padded.part(start, part->bounds.at(2 * i + 1))).get(doc) ||
        doc.get_object().get(row))
        return fromObject();
    for (auto member : row) {
        std::string_view key;
        od::value value;
        if (member.unescaped_key().get(key) || member.value().get(value))
            return fromObject();
        for (qsizetype f = 0; f < fields.size(); ++f) {
            if (std::string_view(fields.at(f).constData(), size_t(fields.at(f).size())) != key)
                continue;
            if (!valueText(value, &out[f]))
                return fromObject();
            break;
        }
    }
    return out;
}

QJsonObject JsonRows::at(qsizetype i) const
{
    if (i < 0 || i >= m_size)
        return QJsonObject();
    for (const Part &part : m_parts) {
        if (i < part.size())
            return part.at(i);
        i -= part.size();
    }
    return QJsonObject();
}

QJsonArray JsonRows::toArray() const
{
    if (m_parts.size() == 1)
        return m_parts.constFirst().toArray();
    QJsonArray out;
    for (const Part &part : m_parts) {
        for (const QJsonValue &v : part.toArray())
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
    return splitFast(body, field, head, rows, order) || splitByQt(body, field, head, rows, order);
}

bool JsonRows::splitByQt(const QByteArray &body, const QString &field, QJsonObject *head,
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

// True when the body has been split. False leaves the body to Qt's reader, which then
// takes or refuses it: a body simdjson refuses, one with a number Qt's reader refuses
// where simdjson does not, one whose list is missing or is no array.
bool JsonRows::splitFast(const QByteArray &body, const QString &field, QJsonObject *head,
                         JsonRows *rows, FieldOrder order)
{
    const Padded padded(body);
    {
        // The check: the body is one object simdjson takes whole.
        simdjson::dom::parser checker;
        simdjson::dom::element root;
        if (checker.parse(padded.view().data(), padded.view().size(), false).get(root) ||
            !root.is_object())
            return false;
        if (holdsZeroNumber(root)) {
            od::parser walker;
            od::document doc;
            od::value value;
            if (walker.iterate(padded.view()).get(doc) || doc.get_value().get(value) ||
                holdsTooSmallNumber(value) != false)
                return false;
        }
    }

    // Where the list lies: the last member of its name, as in the parsed object.
    od::parser parser;
    od::document doc;
    od::object root;
    if (parser.iterate(padded.view()).get(doc) || doc.get_object().get(root))
        return false;
    const QByteArray wanted = field.toUtf8();
    const std::string_view wantedKey(wanted.constData(), size_t(wanted.size()));
    Part part;
    qsizetype afterArray = -1;
    bool isArray = false;
    for (auto member : root) {
        std::string_view key;
        od::value value;
        od::json_type type;
        if (member.unescaped_key().get(key) || member.value().get(value))
            return false;
        if (key != wantedKey)
            continue;
        if (value.type().get(type))
            return false;
        isArray = type == od::json_type::array;
        if (!isArray)
            continue;
        part.arrayStart = padded.offset(value.raw_json_token().data());
        part.bounds.clear();
        od::array array;
        if (value.get_array().get(array))
            return false;
        for (auto element : array) {
            od::value row;
            if (element.get(row) || row.type().get(type))
                return false;
            od::object object;
            std::string_view text;
            if (type != od::json_type::object) {
                part.bounds << -1 << 0;
            } else if (row.get_object().get(object) || object.raw_json().get(text)) {
                return false;
            } else {
                part.bounds << padded.offset(text.data()) << qsizetype(text.size());
            }
        }
        // The next member's comma or the object's end.
        const char *next = nullptr;
        if (doc.current_location().get(next))
            return false;
        afterArray = padded.offset(next);
    }
    if (!isArray)
        return false;
    part.arrayLength = afterArray - part.arrayStart;

    // The head is read by Qt's reader, with the list left empty.
    QJsonObject reply;
    if (!readReply(body.left(part.arrayStart) + "[]" + body.mid(afterArray), &reply))
        return false;
    JsonRows found;
    if (!part.bounds.isEmpty()) {
        if (order == FieldOrder::Kept && part.bounds.at(0) >= 0) {
            od::object first;
            if (parser.iterate(padded.part(part.bounds.at(0), part.bounds.at(1))).get(doc) ||
                doc.get_object().get(first))
                return false;
            found.m_fieldOrder = fieldNames(first);
        }
        part.body = body;
        found.m_size = part.size();
        found.m_parts.append(part);
    }
    *head = reply;
    *rows = found;
    return true;
}
