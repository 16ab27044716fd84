#pragma once

#include <QString>
#include <QStringList>

namespace TextRules {
// A server's text is drawn cut to a length that lays out at once, however long it came
// (a million characters without a blank would hold the interface for a minute): rows,
// cells, labels and status lines take kLineChars; a detail value, a press-and-hold bubble
// and an accessible name keep the whole up to kWholeChars, laid out in pieces of at most
// kPieceChars.
constexpr qsizetype kLineChars = 2000;
constexpr qsizetype kWholeChars = 16384;
constexpr qsizetype kPieceChars = 1000;

// The text cut to at most `max` characters, "…" included: at the last blank of its last
// fifth where there is one, else between two characters (never inside one). A shorter
// text is returned as it is.
QString cut(const QString &text, qsizetype max = kLineChars);
// The text (cut to kWholeChars) in consecutive pieces of at most `piece` characters, each
// ending at a blank where one is near; joined they give it back. One piece for a short
// text, none for an empty one.
QStringList pieces(const QString &text, qsizetype piece = kPieceChars);

// Workflow state descriptions: the first "{LESSER}" becomes "<", then the first
// "{GREATER}" becomes ">"; later ones stay as they came.
QString replaceTokens(const QString &text);
} // namespace TextRules
