/*
 * Makes and checks salted password hashes over the byte form the client sends. A new password
 * passes through wireBytes and a received text through fromWire, so both reach derive as the same
 * bytes. Salt and iteration count are kept beside the hash because matches must repeat the
 * derivation with them.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

PasswordHash PasswordHash::make(const QString &password)
{
    PasswordHash out;
    out.salt.resize(kSaltBytes);
    QRandomGenerator::system()->generate(out.salt.begin(), out.salt.end());
    out.iterations = kIterations;
    out.hash = derive(wireBytes(password), out.salt, out.iterations);
    return out;
}

QByteArray PasswordHash::wireBytes(const QString &password)
{
    QByteArray bytes;
    bytes.reserve(password.size());
    // The upper byte is dropped: U+20AC becomes the byte AC.
    for (QChar c : password)
        bytes.append(char(c.unicode() & 0xFF));
    return bytes;
}

QByteArray PasswordHash::fromWire(const QString &encoded, bool *ok)
{
    QByteArray text = encoded.toLatin1();
    text.replace('\n', QByteArray());
    text.replace('\r', QByteArray());
    const auto result =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // Latin-1 turns anything outside it into "?", which is no Base64 character.
    *ok = bool(result) && !encoded.contains(QLatin1Char('?'));
    return *ok ? result.decoded : QByteArray();
}

bool PasswordHash::matches(const QByteArray &passwordBytes) const
{
    // An object that was never filled matches nothing.
    if (iterations <= 0 || salt.isEmpty() || hash.isEmpty())
        return false;
    return constantTimeEquals(derive(passwordBytes, salt, iterations), hash);
}

bool PasswordHash::constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // The loop runs to the longer length with missing bytes read as 0; the starting 1 for unequal
    // lengths keeps a tail of zero bytes from passing as equal.
    const qsizetype n = qMax(a.size(), b.size());
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a.at(i)) : 0;
        const unsigned char y = i < b.size() ? uchar(b.at(i)) : 0;
        diff |= x ^ y;
    }
    return diff == 0;
}

QByteArray PasswordHash::derive(const QByteArray &passwordBytes, const QByteArray &salt,
                                int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passwordBytes, salt,
                                              iterations, kKeyBytes);
}
