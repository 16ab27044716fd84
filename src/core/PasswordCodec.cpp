/*
 * Turns a password into line-broken Base64 text: it packs the characters into bytes, encodes them,
 * then copies the result out in slices of 76.
 */
#include "PasswordCodec.h"

#include <QByteArray>

namespace PasswordCodec {

QString encode(const QString &password)
{
    QByteArray bytes;
    bytes.reserve(password.size());
    for (QChar c : password)
        bytes.append(char(c.unicode() & 0xFF));
    const QByteArray plain = bytes.toBase64();
    QString out;
    out.reserve(plain.size() + plain.size() / 76 + 1);
    for (qsizetype i = 0; i < plain.size(); i += 76) {
        out += QString::fromLatin1(plain.mid(i, 76));
        // True for each full slice, also the last: 57 characters encode to exactly 76 and still
        // get a line feed, while 58 encode to 80 and get one after the first 76.
        if (i + 76 <= plain.size())
            out += QLatin1Char('\n');
    }
    return out;
}

} // namespace PasswordCodec
