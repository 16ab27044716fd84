/*
 * Reads identifiers that may arrive as numbers or as text, and compares them without caring which
 * form was used. asNumber() is the base of both comparisons, and text() is the fallback of same()
 * for values that are not both numeric. The two typed-text parsers differ in strictness: toInt32()
 * always yields a number, wholeInt32() refuses what it cannot represent exactly.
 */
#include "IdValue.h"

#include "ShareData.h"

#include <cmath>

namespace IdValue {

std::optional<double> asNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok && std::isfinite(v))
            return v;
    }
    return std::nullopt;
}

bool same(const QJsonValue &a, const QJsonValue &b)
{
    const auto na = asNumber(a);
    const auto nb = asNumber(b);
    // The text "007" equals the number 7 here, though their texts differ.
    if (na && nb)
        return *na == *nb;
    if ((a.isNull() || a.isUndefined()) && (b.isNull() || b.isUndefined()))
        return true;
    // Without this test null would equal "", because text() gives "" for both.
    if (a.isNull() || a.isUndefined() || b.isNull() || b.isUndefined())
        return false;
    return text(a) == text(b);
}

bool sameNumber(const QJsonValue &a, const QJsonValue &b)
{
    const auto na = asNumber(a);
    const auto nb = asNumber(b);
    return na && nb && *na == *nb;
}

QString text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return ShareData::numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

qint32 toInt32(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    v = std::trunc(v);
    const double two32 = 4294967296.0;
    // 4294967297 leaves 1; -1 stays -1, becomes 4294967295 below and reads as -1 again when
    // signed.
    double m = std::fmod(v, two32);
    if (m < 0)
        m += two32;
    const quint32 bits = quint32(m);
    return qint32(bits);
}

std::optional<qint32> wholeInt32(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The range is tested before the cast, as converting an out-of-range double to an integer is
    // undefined.
    if (!ok || !std::isfinite(v) || v != std::trunc(v) || v < -2147483648.0 || v > 2147483647.0)
        return std::nullopt;
    return qint32(v);
}

} // namespace IdValue
