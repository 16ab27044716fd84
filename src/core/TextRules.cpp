#include "TextRules.h"

namespace TextRules {

namespace {

// Where a cut of `text` at most `room` characters long ends: past the last blank of its
// last fifth, else at `room`, moved back off the middle of a surrogate pair.
qsizetype cutAt(const QString &text, qsizetype from, qsizetype room)
{
    qsizetype end = qMin(text.size(), from + room);
    if (end == text.size())
        return end;
    for (qsizetype i = end; i > from + room * 4 / 5; --i) {
        if (text.at(i - 1).isSpace())
            return i;
    }
    if (end > from + 1 && text.at(end - 1).isHighSurrogate())
        --end;
    return end;
}

} // namespace

QString cut(const QString &text, qsizetype max)
{
    if (text.size() <= max)
        return text;
    const qsizetype end = cutAt(text, 0, qMax<qsizetype>(1, max - 1));
    QString out = text.left(end);
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out + QChar(0x2026);
}

QStringList pieces(const QString &text, qsizetype piece)
{
    const QString whole = cut(text, kWholeChars);
    QStringList out;
    for (qsizetype at = 0; at < whole.size();) {
        const qsizetype end = cutAt(whole, at, qMax<qsizetype>(1, piece));
        out.append(whole.mid(at, end - at));
        at = end;
    }
    return out;
}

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
