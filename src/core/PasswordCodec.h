#pragma once

#include <QString>

namespace PasswordCodec {
// The sign-in's password form: each character taken as one byte (the low eight bits of
// its code), standard Base64 with "=" padding, and a line feed after every 76 encoded
// characters, also after the last group when the output ends on a multiple of 76.
QString encode(const QString &password);
} // namespace PasswordCodec
