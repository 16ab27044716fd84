#pragma once

#include <QDate>
#include <QList>
#include <QStringView>

#include <optional>

// Readers for the values that arrive as text in forms and report queries. Each takes the
// text exactly as it came: no blanks around it, no sign but a leading minus, nothing after
// it, so " 1", "+1", "1\0" and "2026-12-01 and text" read as nothing.
namespace StrictText {

// A whole number of at most 18 digits, optionally negative.
std::optional<qint64> wholeNumber(QStringView text);
// A number with an optional fraction of up to 6 digits ("12", "-3.5", "1299.90").
std::optional<double> decimal(QStringView text);
// A calendar date written YYYY-MM-DD.
std::optional<QDate> isoDate(QStringView text);
// Whole numbers joined by commas ("101,102,205"); the empty text is the empty list.
std::optional<QList<qint64>> numberList(QStringView text);
// The text holds a control character (U+0000 to U+001F, U+007F to U+009F), which no typed
// search holds.
bool hasControlCharacter(QStringView text);

} // namespace StrictText
