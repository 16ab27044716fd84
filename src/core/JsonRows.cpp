#include "JsonRows.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// A validating pass over JSON text that builds no values. It notes the members of the
// outermost object and, for one chosen member holding an array, where each element lies.
class Scanner
{
public:
    Scanner(const QByteArray &text, const QByteArray &field)
        : m_begin(text.constData()), m_p(m_begin), m_end(m_begin + text.size()), m_field(field)
    {
    }

    // The whole text is one object.
    bool topObject()
    {
        ws();
        if (!object(0))
            return false;
        ws();
        return m_p == m_end;
    }
    bool anyValue()
    {
        ws();
        if (!value(0))
            return false;
        ws();
        return m_p == m_end;
    }

    // Where the chosen member's array value lies, and its elements.
    qsizetype arrayStart = -1;
    qsizetype arrayEnd = -1;
    QList<qsizetype> bounds;

private:
    static constexpr int kMaxDepth = 1024; // as deep as Qt's parser goes

    void ws()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }
    bool eat(char c)
    {
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    bool value(int depth)
    {
        if (m_p >= m_end)
            return false;
        switch (*m_p) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1, false);
        case '"':
            return string();
        case 't':
            return literal("true", 4);
        case 'f':
            return literal("false", 5);
        case 'n':
            return literal("null", 4);
        default:
            return number();
        }
    }

    bool object(int depth)
    {
        if (depth > kMaxDepth || !eat('{'))
            return false;
        ws();
        if (eat('}'))
            return true;
        for (;;) {
            ws();
            const char *keyStart = m_p;
            if (!string())
                return false;
            const bool chosen = depth == 0
                    && QByteArray::fromRawData(keyStart + 1, int(m_p - keyStart - 2)) == m_field;
            ws();
            if (!eat(':'))
                return false;
            ws();
            if (chosen && m_p < m_end && *m_p == '[') {
                // The last member of that name counts, as it does for a parsed object.
                bounds.clear();
                arrayStart = m_p - m_begin;
                if (!array(depth + 1, true))
                    return false;
                arrayEnd = m_p - m_begin;
            } else if (!value(depth)) {
                return false;
            }
            ws();
            if (eat('}'))
                return true;
            if (!eat(','))
                return false;
        }
    }

    bool array(int depth, bool note)
    {
        if (depth > kMaxDepth || !eat('['))
            return false;
        ws();
        if (eat(']'))
            return true;
        for (;;) {
            ws();
            const qsizetype start = m_p - m_begin;
            if (!value(depth))
                return false;
            if (note) {
                bounds.append(start);
                bounds.append(m_p - m_begin);
            }
            ws();
            if (eat(']'))
                return true;
            if (!eat(','))
                return false;
        }
    }

    bool literal(const char *word, int length)
    {
        if (m_end - m_p < length || memcmp(m_p, word, size_t(length)) != 0)
            return false;
        m_p += length;
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number()
    {
        eat('-');
        if (m_p >= m_end)
            return false;
        if (*m_p == '0') {
            ++m_p;
        } else if (digit(*m_p)) {
            while (m_p < m_end && digit(*m_p))
                ++m_p;
        } else {
            return false;
        }
        // As Qt's own parser does, a point may end a number ("1.").
        if (eat('.')) {
            while (m_p < m_end && digit(*m_p))
                ++m_p;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (!eat('+'))
                eat('-');
            if (m_p >= m_end || !digit(*m_p))
                return false;
            while (m_p < m_end && digit(*m_p))
                ++m_p;
        }
        return true;
    }

    static bool hex(char c)
    {
        return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // A string with its escapes and its UTF-8 checked.
    bool string()
    {
        if (!eat('"'))
            return false;
        while (m_p < m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            // Control characters and unknown escapes pass, as they do in Qt's own parser.
            if (c == '\\') {
                ++m_p;
                if (m_p >= m_end)
                    return false;
                const char e = *m_p++;
                if (e == 'u') {
                    if (m_end - m_p < 4 || !hex(m_p[0]) || !hex(m_p[1]) || !hex(m_p[2]) || !hex(m_p[3]))
                        return false;
                    m_p += 4;
                }
                continue;
            }
            if (c < 0x80) {
                ++m_p;
                continue;
            }
            if (!utf8())
                return false;
        }
        return false;
    }

    bool utf8()
    {
        const unsigned char c = static_cast<unsigned char>(*m_p);
        int extra;
        unsigned min;
        unsigned code;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (m_end - m_p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const unsigned char k = static_cast<unsigned char>(m_p[i]);
            if ((k & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (k & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        m_p += extra + 1;
        return true;
    }

    const char *m_begin;
    const char *m_p;
    const char *m_end;
    QByteArray m_field;
};

} // namespace

JsonRows::JsonRows(const QJsonArray &rows)
{
    if (rows.isEmpty())
        return;
    Segment s;
    s.parsed = rows;
    m_segments.append(s);
    m_size = rows.size();
}

QJsonObject JsonRows::at(qsizetype i) const
{
    if (i < 0 || i >= m_size)
        return QJsonObject();
    for (const Segment &s : m_segments) {
        const qsizetype n = s.size();
        if (i >= n) {
            i -= n;
            continue;
        }
        if (s.body.isNull())
            return s.parsed.at(i).toObject();
        const qsizetype start = s.bounds.at(2 * i);
        const qsizetype end = s.bounds.at(2 * i + 1);
        if (s.body.at(start) != '{')
            return QJsonObject();
        return QJsonDocument::fromJson(
                       QByteArray::fromRawData(s.body.constData() + start, end - start))
                .object();
    }
    return QJsonObject();
}

QJsonArray JsonRows::toArray() const
{
    QJsonArray out;
    for (qsizetype i = 0; i < m_size; ++i)
        out.append(at(i));
    return out;
}

void JsonRows::append(const JsonRows &more)
{
    m_segments.append(more.m_segments);
    m_size += more.m_size;
}

bool JsonRows::splitReply(const QByteArray &body, const QString &field, QJsonObject *head,
                          JsonRows *rows)
{
    Scanner scan(body, field.toUtf8());
    if (!scan.topObject())
        return false;
    QByteArray rest = body;
    JsonRows found;
    if (scan.arrayStart >= 0) {
        rest = body.left(scan.arrayStart) + "[]" + body.mid(scan.arrayEnd);
        if (!scan.bounds.isEmpty()) {
            Segment s;
            s.body = body;
            s.bounds = scan.bounds;
            found.m_size = s.size();
            found.m_segments.append(s);
        }
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(rest, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *head = doc.object();
    *rows = found;
    return true;
}

bool JsonRows::isValidJson(const QByteArray &bytes)
{
    return Scanner(bytes, QByteArray()).anyValue();
}
