#pragma once

#include <QByteArray>
#include <QString>

// Salted PBKDF2-SHA256 password hashes. The client sends the low eight bits of each
// character of the password, so a password is hashed in that same byte form; the clear
// password is never kept.
class PasswordHash
{
public:
    static constexpr int kIterations = 100000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;

    QByteArray salt;
    QByteArray hash;
    int iterations = 0;

    // A fresh random salt and the hash of the password's wire bytes.
    static PasswordHash make(const QString &password);
    // The bytes the client puts into its Base64 password field.
    static QByteArray wireBytes(const QString &password);
    // Undoes the client's Base64 form (line feeds after every 76 characters); ok is false
    // when the text is not Base64.
    static QByteArray fromWire(const QString &encoded, bool *ok);

    bool matches(const QByteArray &passwordBytes) const;

    // Equality that takes the same time wherever the first difference lies.
    static bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

    static QByteArray derive(const QByteArray &passwordBytes, const QByteArray &salt,
                             int iterations);
};
