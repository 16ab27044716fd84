#pragma once

#include <QJsonValue>
#include <QString>

// Amounts as accountants read them: exactly two decimals, a point, no grouping (what a
// request carries; forPeople() is what a screen shows). The
// number is rounded half away from zero on its shortest decimal form, so 1.005 shows
// 1.01 and 12.345 shows 12.35 although neither is exact in binary.
namespace TwoDecimals {
QString format(double value);
// A number, or a text that spells one (taken digit for digit); any other text is shown
// as it came, and null or a missing value as "".
QString format(const QJsonValue &value);
// Rounds a plain decimal text ("-12.345", "7", ".5") to two places; empty when the
// text is not such a number.
QString roundDecimalText(const QString &text);
// The same two decimals as a person reads them on screen: the whole part grouped and the
// decimal point written as the device's language writes them ("8,765.43" in English,
// "8.765,43" in German). For display only: request fields keep format()'s text. Any
// text that is no number is shown as it came.
QString forPeople(const QString &twoDecimalText);
QString forPeople(const QJsonValue &value);
QString forPeople(double value);
} // namespace TwoDecimals
