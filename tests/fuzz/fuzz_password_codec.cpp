// The sign-in's password form: any text in (UTF-16 from the bytes, lone surrogates too),
// Base64 of its low bytes out, wrapped after every 76 characters.
#include "FuzzEnvironment.h"
#include "PasswordCodec.h"

#include <QStringList>

REVEZ_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Odd bytes read as Latin-1 text, even counts as raw UTF-16: both forms a user can type.
    QString password;
    if (size % 2 == 0)
        password = QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    else
        password = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString encoded = PasswordCodec::encode(password);
    QByteArray low;
    for (QChar c : password)
        low.append(char(c.unicode() & 0xFF));

    const QStringList lines = encoded.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        FUZZ_CHECK(lines.at(i).size() == 76, "every full line holds 76 characters");
    FUZZ_CHECK(lines.constLast().size() < 76, "the last line is shorter than a full one");
    const qsizetype plainLength = (low.size() + 2) / 3 * 4;
    FUZZ_CHECK(encoded.endsWith(QLatin1Char('\n')) == (plainLength > 0 && plainLength % 76 == 0),
               "a line feed ends the text exactly when it ends on a full line");

    const QByteArray joined = lines.join(QString()).toLatin1();
    for (char c : joined)
        FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '+' || c == '/' || c == '=',
                   "only the standard alphabet");
    const auto decoded =
        QByteArray::fromBase64Encoding(joined, QByteArray::AbortOnBase64DecodingErrors);
    FUZZ_CHECK(decoded && decoded.decoded == low, "decodes to the password's low bytes");
    FUZZ_CHECK(joined.size() == plainLength, "padded to whole groups");
    return 0;
}
