/*
 * Turns one marker of each kind into an angle bracket by plain text search: "{LESSER}5 {LESSER}"
 * gives "<5 {LESSER}".
 */
#include "TextRules.h"

namespace TextRules {

static QString replaceFirst(QString text, const QString &token, const QString &by)
{
    // A missing token gives -1 and leaves the text unchanged.
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text.replace(at, token.size(), by);
    return text;
}

QString replaceTokens(const QString &text)
{
    return replaceFirst(replaceFirst(text, QStringLiteral("{LESSER}"), QStringLiteral("<")),
                        QStringLiteral("{GREATER}"), QStringLiteral(">"));
}

} // namespace TextRules
