// Amounts with two decimals: a text (the first line) through the decimal rounding and the
// JSON-value form, and the eight bytes after it as a double through the number form.
#include "FuzzEnvironment.h"
#include "TwoDecimals.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace {

const QRegularExpression &shape()
{
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]*)\\.[0-9]{2}$"));
    return re;
}

void checkRounded(const QString &in, const QString &out)
{
    if (out.isEmpty())
        return;
    FUZZ_CHECK(shape().match(out).hasMatch(),
               "two decimals, a point, no grouping: " + out.toUtf8());
    FUZZ_CHECK(out != QLatin1String("-0.00"), "zero has no sign");
    FUZZ_CHECK(TwoDecimals::roundDecimalText(out) == out, "rounding twice changes nothing");
    if (out.startsWith(QLatin1Char('-')))
        FUZZ_CHECK(in.trimmed().startsWith(QLatin1Char('-')), "only negatives show a minus");
}

// The shown amount lies within half a cent of the number (and its rounding error).
void checkClose(double value, const QString &out)
{
    bool ok = false;
    const double shown = out.toDouble(&ok);
    FUZZ_CHECK(ok, out.toUtf8());
    const double slack = 0.005 + std::fabs(value) * 4e-16;
    FUZZ_CHECK(std::fabs(shown - value) <= slack + 1e-12,
               QByteArray::number(value, 'g', 17) + " shows " + out.toUtf8());
}

} // namespace

REVEZ_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    const auto [line, rest] = FuzzEnvironment::firstLineAndRest(input);
    const QString text = QString::fromUtf8(line);

    const QString rounded = TwoDecimals::roundDecimalText(text);
    checkRounded(text, rounded);
    bool ok = false;
    const double typed = text.trimmed().toDouble(&ok);
    // Up to 15 significant digits a double holds the text exactly enough to compare.
    if (!rounded.isEmpty() && ok && text.size() <= 16)
        checkClose(typed, rounded);

    const QString fromValue = TwoDecimals::format(QJsonValue(text));
    if (!rounded.isEmpty())
        FUZZ_CHECK(fromValue == rounded, "a numeric text is taken digit for digit");

    if (rest.size() >= qsizetype(sizeof(double))) {
        double value;
        memcpy(&value, rest.constData(), sizeof value);
        const QString shown = TwoDecimals::format(value);
        FUZZ_CHECK(TwoDecimals::format(QJsonValue(value)) == shown, "a JSON number as a double");
        if (std::isfinite(value)) {
            checkRounded(QString::number(value, 'g', 17), shown);
            FUZZ_CHECK(!shown.isEmpty(), "every finite number shows");
            checkClose(value, shown);
        }
    }
    return 0;
}
