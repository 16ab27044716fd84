#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>

// Identifiers and numbers as the server sends them: either JSON numbers or their text.
namespace IdValue {
// A number, or a text that spells one; nothing otherwise (also for "").
std::optional<double> asNumber(const QJsonValue &value);
// Equal by value: two numbers (or numeric texts) by number, anything else by text.
bool same(const QJsonValue &a, const QJsonValue &b);
// Equal only when both read as the same number; a value that is not a number never is.
bool sameNumber(const QJsonValue &a, const QJsonValue &b);
// The value as request text: a text unchanged, a number as its shortest decimal text,
// null or missing as "".
QString text(const QJsonValue &value);
// A typed identifier as a signed 32-bit integer: blanks around it ignored, a fraction cut
// toward zero, a value out of range wrapped as 32-bit integers wrap, and 0 for a text
// that is not a number.
qint32 toInt32(const QString &typed);
// A typed identifier that is a whole number of the signed 32-bit range (blanks and line
// breaks around it ignored, leading zeros allowed); nothing for a fraction, a value out of
// range or a text that is not a number, where toInt32() would stand for another one.
std::optional<qint32> wholeInt32(const QString &typed);
} // namespace IdValue
