/*
 * Rounds on decimal digits held as text, so binary inexactness cannot tip a half the wrong way.
 * Both format() overloads lead to roundDecimalText(): a double is first written out in full, while
 * a JSON text is tried as it stands and parsed as a double only if that fails. An empty result
 * there means "not a plain decimal", which the JSON overload relies on.
 */
#include "TwoDecimals.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace TwoDecimals {

QString roundDecimalText(const QString &input)
{
    // Every part is optional, so "", "-" and "." match too; the test for digits below turns them
    // away.
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QString text = input.trimmed();
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch())
        return QString();
    const bool negative = m.captured(1) == QLatin1String("-");
    QString whole = m.captured(2);
    QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return QString();
    if (whole.isEmpty())
        whole = QStringLiteral("0");

    // Work on the digits as one integer of hundredths, rounding on the third decimal.
    QString digits = whole + (fraction + QStringLiteral("00")).left(2);
    const bool roundUp = fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5');
    // "12.345" gives the digits 1234 and a third decimal of 5, so 1235. "9.995" carries through
    // 999 to 000 and gets a 1 in front: 10.00.
    if (roundUp) {
        int i = digits.size() - 1;
        while (i >= 0) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                --i;
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    // Drop leading zeros of the whole part, keeping one.
    int lead = 0;
    // Stops at three digits, one whole and two decimal: "007.5" goes from 00750 to 750, shown as
    // 7.50.
    while (lead < digits.size() - 3 && digits.at(lead) == QLatin1Char('0'))
        ++lead;
    digits = digits.mid(lead);
    const QString result = digits.left(digits.size() - 2) + QLatin1Char('.') + digits.right(2);
    // A value that rounds to nothing loses its minus: "-0.004" becomes "0.00".
    const bool zero = !result.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative && !zero ? QStringLiteral("-") : QString()) + result;
}

QString format(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Fixed notation of the largest and smallest doubles takes over 300 characters.
    char buffer[512];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QString::number(value, 'f', 2);
    return roundDecimalText(QString::fromLatin1(buffer, int(res.ptr - buffer)));
}

QString format(const QJsonValue &value)
{
    if (value.isDouble())
        return format(value.toDouble());
    if (value.isString()) {
        const QString text = value.toString();
        const QString rounded = roundDecimalText(text);
        if (!rounded.isEmpty())
            return rounded;
        // A number in another spelling ("1e3"); "inf" or "NaN" is a text like any other.
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok && std::isfinite(v) ? format(v) : text;
    }
    return QString();
}

} // namespace TwoDecimals
