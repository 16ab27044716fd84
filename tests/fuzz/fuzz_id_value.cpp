// Identifiers as the server sends them: two values, one a line, each JSON (7, "7", "07.0",
// null, true) or, when it is not JSON, a text as it came; and the typed identifier form.
#include "FuzzEnvironment.h"
#include "IdValue.h"
#include "ShareData.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

QJsonValue valueOf(const QByteArray &line)
{
    // The brackets make a bare scalar such as 7 or null a whole JSON document. The size check
    // sends "1,2" (two elements) and an empty line (none) on as text.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + line + "]");
    if (doc.isArray() && doc.array().size() == 1)
        return doc.array().at(0);
    return QJsonValue(QString::fromUtf8(line));
}

void checkOne(const QJsonValue &a)
{
    FUZZ_CHECK(IdValue::same(a, a), "a value is the same as itself");
    const auto n = IdValue::asNumber(a);
    FUZZ_CHECK(!n || std::isfinite(*n), "a number read is finite");
    if (n) {
        FUZZ_CHECK(IdValue::sameNumber(a, QJsonValue(*n)), "a value equals the number it spells");
        // For the text "07.0", n is 7 and the request text is "7", which must still count as the
        // same identifier as "07.0".
        FUZZ_CHECK(IdValue::same(QJsonValue(IdValue::text(QJsonValue(*n))), a),
                   "a number's request text reads back as the same number");
        FUZZ_CHECK(IdValue::text(QJsonValue(*n)).toDouble() == *n,
                   "the shortest text of a number is exact");
    } else {
        // Unlike same(), sameNumber() is not reflexive: a text such as "abc" does not match even
        // itself.
        FUZZ_CHECK(!IdValue::sameNumber(a, a), "what is not a number never equals as one");
    }
    if (a.isNull() || a.isUndefined())
        FUZZ_CHECK(IdValue::text(a).isEmpty(), "null travels as empty text");
    if (a.isString())
        FUZZ_CHECK(IdValue::text(a) == a.toString(), "a text travels unchanged");
}

void checkPair(const QJsonValue &a, const QJsonValue &b)
{
    FUZZ_CHECK(IdValue::same(a, b) == IdValue::same(b, a), "same() is symmetric");
    FUZZ_CHECK(IdValue::sameNumber(a, b) == IdValue::sameNumber(b, a), "sameNumber() is symmetric");
    // One way only, since same() also holds for two equal texts that are no numbers.
    if (IdValue::sameNumber(a, b))
        FUZZ_CHECK(IdValue::same(a, b), "equal numbers are the same identifier");
}

void checkTyped(const QString &typed)
{
    const qint32 v = IdValue::toInt32(typed);
    FUZZ_CHECK(IdValue::toInt32(QStringLiteral(" \t") + typed + QStringLiteral("\n ")) == v,
               "blanks around a typed identifier change nothing");
    FUZZ_CHECK(IdValue::toInt32(QString::number(v)) == v, "a 32-bit value reads back as itself");
    bool ok = false;
    const double d = typed.trimmed().toDouble(&ok);
    // Below 9.0e15, under 2^53, a double holds each whole number exactly and the cast to qint64 is
    // defined. Larger or infinite values get only the two checks above.
    if (ok && std::isfinite(d) && std::fabs(d) < 9.0e15) {
        // Wrapped as 32-bit integers wrap, computed the other way round.
        const qint64 whole = qint64(std::trunc(d));
        // Keeps the low 32 bits: 4294967303 (2^32 + 7) gives 7, and 2147483648 gives -2147483648.
        FUZZ_CHECK(v == qint32(quint32(quint64(whole) & 0xFFFFFFFFu)), typed.toUtf8().left(100));
    } else if (!ok) {
        // Empty or blank text lands here too.
        FUZZ_CHECK(v == 0, "a text that is no number reads as 0");
    }
}

} // namespace

REVEZ_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    const auto [first, second] = FuzzEnvironment::firstLineAndRest(input);
    const QJsonValue a = valueOf(first);
    const QJsonValue b = valueOf(second);
    checkOne(a);
    checkOne(b);
    checkPair(a, b);
    // Sets the parsed value against its own raw line, such as the number 7 against the text "7".
    checkPair(a, QJsonValue(QString::fromUtf8(first)));
    checkTyped(QString::fromUtf8(first));
    // Takes the request text, not the raw line, so a null second value is checked as empty text
    // and must read as 0.
    checkTyped(IdValue::text(b));
    return 0;
}
