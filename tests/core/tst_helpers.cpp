/*
 * Checks small value conversions against tables of inputs and expected results: amounts shown with
 * two decimals, tokens replaced in a text, a password encoded as wrapped Base64, and identifiers
 * that come as numbers or as texts. Qt Test runs each slot ending in _data first to fill the
 * table, then calls the slot of the same name without that ending once per row, where QFETCH takes
 * the columns by name. A column's name and type must therefore agree in both slots. The slots
 * share no state, so their order does not matter.
 */
#include "IdValue.h"
#include "PasswordCodec.h"
#include "ShareData.h"
#include "TextRules.h"
#include "TwoDecimals.h"

#include <QJsonValue>
#include <QTest>

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void twoDecimals_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("integer") << QJsonValue(7) << "7.00";
        QTest::newRow("one decimal") << QJsonValue(12.5) << "12.50";
        QTest::newRow("half up 12.345") << QJsonValue(12.345) << "12.35";
        // The double nearest to 1.005 lies slightly below it, near 1.00499999999999989, so
        // rounding the binary value would give 1.00. Expecting 1.01 holds the rounding to the
        // decimal digits a reader sees; 9.995 and -1.005 below depend on the same rule.
        QTest::newRow("half up 1.005") << QJsonValue(1.005) << "1.01";
        QTest::newRow("below half") << QJsonValue(2.344) << "2.34";
        QTest::newRow("carry") << QJsonValue(9.995) << "10.00";
        QTest::newRow("negative away from zero") << QJsonValue(-1.005) << "-1.01";
        // A negative amount that rounds to nothing loses its sign: 0.00, not -0.00.
        QTest::newRow("tiny negative") << QJsonValue(-0.001) << "0.00";
        QTest::newRow("zero") << QJsonValue(0) << "0.00";
        QTest::newRow("no grouping") << QJsonValue(1234567.891) << "1234567.89";
        QTest::newRow("large") << QJsonValue(1e21) << "1000000000000000000000.00";
        QTest::newRow("small") << QJsonValue(1e-7) << "0.00";
        // Rounded once, on all its digits: rounding to three places first would give 1.24.
        QTest::newRow("four decimals") << QJsonValue(1.2346) << "1.23";
        QTest::newRow("four decimals, text") << QJsonValue("1.2346") << "1.23";
        QTest::newRow("four decimals, negative") << QJsonValue(-0.0049) << "0.00";
        QTest::newRow("numeric text") << QJsonValue("3.456") << "3.46";
        QTest::newRow("text kept") << QJsonValue("n/a") << "n/a";
        // Words a number reader may take for infinity or not-a-number are texts, kept.
        QTest::newRow("inf") << QJsonValue("inf") << "inf";
        QTest::newRow("+inf") << QJsonValue("+inf") << "+inf";
        QTest::newRow("-INF") << QJsonValue("-INF") << "-INF";
        QTest::newRow("Infinity") << QJsonValue("Infinity") << "Infinity";
        QTest::newRow("nan") << QJsonValue("nan") << "nan";
        QTest::newRow("NaN") << QJsonValue("NaN") << "NaN";
        QTest::newRow("beyond a double") << QJsonValue("1e999") << "1e999";
        // Null gives an empty text, unlike the number 0, which is shown as 0.00.
        QTest::newRow("null") << QJsonValue() << "";
    }
    void twoDecimals()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QCOMPARE(TwoDecimals::format(value), shown);
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("both") << "Amount {LESSER} 500 {GREATER}"
                              << "Amount < 500 >";
        // Each token is replaced once, at its first place, and a second one stays as written. A
        // plain replace-all would fail this row and the next.
        QTest::newRow("first only") << "{LESSER}a{LESSER}"
                                    << "<a{LESSER}";
        QTest::newRow("greater twice") << "x{GREATER}{GREATER}"
                                       << "x>{GREATER}";
        QTest::newRow("none") << "Pending"
                              << "Pending";
    }
    void tokens()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(TextRules::replaceTokens(in), out);
    }

    void password_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("encoded");
        auto repeat = [](int n) {
            return QString(n, QLatin1Char('a'));
        };
        // Unwrapped Base64 from Qt serves as the reference, and the rows add the line feeds by
        // hand. Latin-1 loses nothing, since repeat yields just the letter a.
        auto b64 = [](const QString &s) {
            return QString::fromLatin1(s.toLatin1().toBase64());
        };
        QTest::newRow("0") << QString() << QString();
        QTest::newRow("1") << "a"
                           << "YQ==";
        QTest::newRow("2") << "ab"
                           << "YWI=";
        // Three bytes make four characters, so 56 bytes need 19 groups, 76 characters with one =
        // at the end. That fills a line, and a full line gets its feed even when no text follows.
        QTest::newRow("56 -> 76 chars with padding, feed")
            << repeat(56) << b64(repeat(56)).left(76) + "\n";
        QTest::newRow("57 -> exactly 76 + feed") << repeat(57) << b64(repeat(57)) + "\n";
        const QString e58 = b64(repeat(58));
        // 58 bytes give 80 characters: 76, a feed, then 4 more with no feed, as the last line is
        // not full.
        QTest::newRow("58") << repeat(58) << e58.left(76) + "\n" + e58.mid(76);
        const QString e114 = b64(repeat(114));
        QTest::newRow("114 -> 152 chars, two feeds")
            << repeat(114) << e114.left(76) + "\n" + e114.mid(76, 76) + "\n";
        // Each character's low eight bits: e-acute is 0xE9, U+4E2D keeps 0x2D ("-").
        QTest::newRow("non-ASCII") << QStringLiteral("\u00e9\u4e2d") << "6S0=";
    }
    void password()
    {
        QFETCH(QString, password);
        QFETCH(QString, encoded);
        QCOMPARE(PasswordCodec::encode(password), encoded);
    }

    void sameValue_data()
    {
        QTest::addColumn<QJsonValue>("a");
        QTest::addColumn<QJsonValue>("b");
        // The two flags differ for texts that are no numbers: equal texts are the same value, yet
        // not the same number. With "07" and 7 both flags hold, since the text is read as the
        // number 7.
        QTest::addColumn<bool>("same");
        QTest::addColumn<bool>("sameNumber");
        QTest::newRow("7 and \"7\"") << QJsonValue(7) << QJsonValue("7") << true << true;
        QTest::newRow("\"07\" and 7") << QJsonValue("07") << QJsonValue(7) << true << true;
        QTest::newRow("7 and 8") << QJsonValue(7) << QJsonValue(8) << false << false;
        QTest::newRow("texts") << QJsonValue("A1") << QJsonValue("A1") << true << false;
        QTest::newRow("root") << QJsonValue("root") << QJsonValue(1) << false << false;
        QTest::newRow("empty") << QJsonValue("") << QJsonValue(0) << false << false;
        // Not numbers: equal only as the same text.
        QTest::newRow("inf twice") << QJsonValue("inf") << QJsonValue("inf") << true << false;
        QTest::newRow("inf and INF") << QJsonValue("inf") << QJsonValue("INF") << false << false;
        QTest::newRow("nan twice") << QJsonValue("nan") << QJsonValue("nan") << true << false;
        QTest::newRow("NaN and nan") << QJsonValue("NaN") << QJsonValue("nan") << false << false;
        QTest::newRow("1e999 and inf")
            << QJsonValue("1e999") << QJsonValue("inf") << false << false;
    }
    void sameValue()
    {
        QFETCH(QJsonValue, a);
        QFETCH(QJsonValue, b);
        QFETCH(bool, same);
        QFETCH(bool, sameNumber);
        QCOMPARE(IdValue::same(a, b), same);
        // Swapping the arguments must not change the answer, so each row tests both orders.
        QCOMPARE(IdValue::same(b, a), same);
        QCOMPARE(IdValue::sameNumber(a, b), sameNumber);
    }

    // Numbers go out and show as their plain decimal text, never in exponent form.
    void idText_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("15") << QJsonValue(15) << "15";
        QTest::newRow("2.5") << QJsonValue(2.5) << "2.5";
        QTest::newRow("100000") << QJsonValue(100000) << "100000";
        QTest::newRow("12000000") << QJsonValue(12000000) << "12000000";
        QTest::newRow("0.0001") << QJsonValue(0.0001) << "0.0001";
        QTest::newRow("1e21") << QJsonValue(1e21) << "1000000000000000000000";
        QTest::newRow("-0") << QJsonValue(-0.0) << "0";
        QTest::newRow("negative") << QJsonValue(-1234567.5) << "-1234567.5";
        QTest::newRow("text") << QJsonValue("x") << "x";
        QTest::newRow("numeric text kept") << QJsonValue("1e5") << "1e5";
        QTest::newRow("null") << QJsonValue() << "";
    }
    void idText()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(IdValue::text(value), text);
        if (value.isDouble())
            QCOMPARE(ShareData::numberText(value.toDouble()), text);
    }

    void int32_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12345" << 12345;
        QTest::newRow("leading zeros") << "000123" << 123;
        QTest::newRow("line break") << "42\n" << 42;
        QTest::newRow("blanks") << "  42  " << 42;
        // Letters spoil the whole input: the result is 0, not the leading 12.
        QTest::newRow("letters") << "12ab" << 0;
        // Fractions are cut toward zero, so 7.9 gives 7 and -7.9 gives -7 rather than -8.
        QTest::newRow("fraction") << "7.9" << 7;
        QTest::newRow("negative fraction") << "-7.9" << -7;
        // Values past 32 bits wrap modulo 4294967296: that number plus 1 leaves 1, and 2147483648
        // becomes the smallest int.
        QTest::newRow("wraps") << "4294967297" << 1;
        QTest::newRow("wraps to negative") << "2147483648" << int(-2147483648LL);
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("inf") << "inf" << 0;
        QTest::newRow("-inf") << "-inf" << 0;
        QTest::newRow("nan") << "nan" << 0;
        QTest::newRow("beyond a double") << "1e999" << 0;
    }
    void int32()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QCOMPARE(IdValue::toInt32(typed), value);
    }

    // A typed identifier is a whole number of the 32-bit range or nothing: a fraction, a
    // value out of range or letters never stand for another identifier.
    void wholeInt32_data()
    {
        // Inputs that toInt32 would cut, wrap or turn into 0 must come back from wholeInt32 as no
        // value. In those rows the value column is a filler and is not compared.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("value");
        QTest::newRow("leading zeros") << "000123" << true << 123;
        QTest::newRow("line break") << "42\n" << true << 42;
        QTest::newRow("zero fraction") << "7.0" << true << 7;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("letters") << "12ab" << false << 0;
        QTest::newRow("fraction") << "7.9" << false << 0;
        QTest::newRow("past the largest") << "2147483648" << false << 0;
        QTest::newRow("past the smallest") << "-2147483649" << false << 0;
        QTest::newRow("infinity") << "inf" << false << 0;
        QTest::newRow("not a number") << "nan" << false << 0;
        QTest::newRow("beyond a double") << "1e999" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }
    void wholeInt32()
    {
        QFETCH(QString, typed);
        QFETCH(bool, whole);
        QFETCH(int, value);
        const std::optional<qint32> read = IdValue::wholeInt32(typed);
        QCOMPARE(read.has_value(), whole);
        // Reading an empty optional is undefined. The check above has already returned if
        // has_value differs from whole, so the value exists whenever the comparison runs.
        if (whole)
            QCOMPARE(*read, value);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it. The
// guiless main builds a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
