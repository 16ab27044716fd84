/*
 * Checks the shape of a text character by character before Qt's own conversions see it, because
 * those accept more than these readers should. allDigits() is the shared test for the numbers and
 * dates; a reader whose check fails returns nothing rather than a partial value.
 */
#include "StrictText.h"

namespace {

bool isDigit(QChar c)
{
    // QChar::isDigit() also takes other scripts' digits, which no client sends.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(QStringView text, qsizetype maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

} // namespace

namespace StrictText {

// Eighteen digits always fit in 64 bits, so the conversion cannot overflow; a lone "-" leaves no
// digits and is refused.
std::optional<qint64> wholeNumber(QStringView text)
{
    const QStringView digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (!allDigits(digits, 18))
        return std::nullopt;
    return text.toLongLong();
}

std::optional<double> decimal(QStringView text)
{
    QStringView rest = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    const qsizetype point = rest.indexOf(QLatin1Char('.'));
    // A point needs digits on both sides, so "5." and ".5" are refused.
    if (point >= 0) {
        if (!allDigits(rest.left(point), 15) || !allDigits(rest.mid(point + 1), 6))
            return std::nullopt;
    } else if (!allDigits(rest, 15)) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QDate> isoDate(QStringView text)
{
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') ||
        !allDigits(text.left(4), 4) || !allDigits(text.mid(5, 2), 2) ||
        !allDigits(text.mid(8, 2), 2))
        return std::nullopt;
    // 2026-02-30 has the right shape but is no valid date.
    const QDate date(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QList<qint64>> numberList(QStringView text)
{
    QList<qint64> numbers;
    if (text.isEmpty())
        return numbers;
    // split() keeps empty pieces, so "1,,2" or a trailing comma refuses the whole list.
    for (QStringView piece : text.split(QLatin1Char(','))) {
        const auto n = wholeNumber(piece);
        if (!n)
            return std::nullopt;
        numbers.append(*n);
    }
    return numbers;
}

bool hasControlCharacter(QStringView text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

} // namespace StrictText
