/*
 * Builds file names from a kind, a subject, a date and an extension, joining the parts with "-"
 * after cleaning the texts.
 */
#include "ExportNames.h"

#include <QStringList>

namespace ExportNames {

QString safePiece(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool lastReplaced = false;
    for (const QChar c : text) {
        // Letters outside ASCII are replaced as well: "Größe 12/A" becomes "Gr_e_12_A", with the
        // two adjacent letters giving one "_".
        const bool keep =
            (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'.' || c == u'_' || c == u'-';
        if (keep) {
            out += c;
            lastReplaced = false;
        } else if (!lastReplaced) {
            out += u'_';
            lastReplaced = true;
        }
    }
    while (out.startsWith(u'.') || out.startsWith(u'_') || out.startsWith(u'-'))
        out.remove(0, 1);
    while (out.endsWith(u'_') || out.endsWith(u'.'))
        out.chop(1);
    return out.left(48);
}

QString name(const QString &kind, const QString &subject, const QDate &date,
             const QString &extension)
{
    QStringList pieces {safePiece(kind)};
    const QString piece = safePiece(subject);
    // A subject with nothing usable, such as "***", is left out, so no double "-" appears; an
    // invalid date is left out likewise.
    if (!piece.isEmpty())
        pieces.append(piece);
    if (date.isValid())
        pieces.append(date.toString(QStringLiteral("yyyy-MM-dd")));
    return pieces.join(u'-') + u'.' + safePiece(extension);
}

} // namespace ExportNames
