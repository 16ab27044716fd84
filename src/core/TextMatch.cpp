/*
 * Compares text with a search query so that case and accents do not count, and marks the matches
 * in HTML. A table of folded characters, built on first use and only read afterwards, serves all
 * of it: foldInto() writes folded text as UTF-8, and words() folds a query the same way, so the
 * two can be compared byte by byte. markup() folds per code point instead, because it must carry
 * each match back to positions in the original text.
 */
#include "TextMatch.h"

#include <QChar>

#include <array>
#include <cstring>
#include <memory>

namespace {

// Per character of the basic plane its folded form: lower case, the base letter of an
// accented one, 0 for a combining mark (dropped). Made once, on first use.
const std::array<char32_t, 0x10000> &foldTable()
{
    // A local static is initialised once even when threads race to the first call. The table takes
    // 65536 × 4 bytes, 256 KiB, so it is built on the heap and not on the stack.
    static const std::unique_ptr<std::array<char32_t, 0x10000>> table = [] {
        auto t = std::make_unique<std::array<char32_t, 0x10000>>();
        for (char32_t c = 0; c < 0x10000; ++c) {
            char32_t f = c;
            // Half of a surrogate pair has no folding of its own and stays as it is.
            if (c >= 0x80 && !QChar::isSurrogate(c)) {
                const QChar::Category cat = QChar::category(c);
                if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
                    cat == QChar::Mark_Enclosing) {
                    f = 0;
                } else {
                    // A canonical decomposition to one base letter and marks: the base
                    // letter (again decomposed, for letters with two accents).
                    char32_t base = c;
                    // Each round strips one layer of marks: U+1EA5 (a with circumflex and acute)
                    // gives U+00E2 plus a mark, then "a" plus a mark, and the third round stops
                    // because "a" does not decompose.
                    for (int depth = 0; depth < 4; ++depth) {
                        if (QChar::decompositionTag(base) != QChar::Canonical)
                            break;
                        const QString parts = QChar::decomposition(base);
                        QList<char32_t> kept;
                        for (const uint p : parts.toUcs4()) {
                            const QChar::Category pc = QChar::category(p);
                            if (pc != QChar::Mark_NonSpacing &&
                                pc != QChar::Mark_SpacingCombining && pc != QChar::Mark_Enclosing)
                                kept.append(p);
                        }
                        // A character that splits into several letters, such as a Hangul syllable,
                        // is kept whole.
                        if (kept.size() != 1)
                            break;
                        base = kept.first();
                    }
                    // Case goes last, on the bare letter: É becomes E, then e.
                    f = QChar::toCaseFolded(base);
                }
            } else if (c >= 'A' && c <= 'Z') {
                f = c + ('a' - 'A');
            } else if (c < 0x20 || c == 0x7f) {
                // Line breaks and tabs read as blanks; the index parts texts by '\n'.
                f = ' ';
            }
            (*t)[c] = f;
        }
        return t;
    }();
    return *table;
}

// Beyond the basic plane only case is folded; accents and marks there stay.
char32_t foldChar(char32_t c)
{
    if (c < 0x10000)
        return foldTable()[c];
    return QChar::toCaseFolded(c);
}

// Example: U+00DF takes the two-byte branch and gives 0xC3 0x9F.
void appendUtf8(char32_t c, QByteArray &out)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xc0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.append(char(0xe0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3f)));
        out.append(char(0x80 | (c & 0x3f)));
    } else {
        out.append(char(0xf0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3f)));
        out.append(char(0x80 | ((c >> 6) & 0x3f)));
        out.append(char(0x80 | (c & 0x3f)));
    }
}

// The code point at i (a surrogate pair read whole), and how many units it takes.
char32_t codePointAt(QStringView text, qsizetype i, int *units)
{
    const QChar c = text.at(i);
    // An unpaired surrogate is returned alone as one unit, so callers always move forward.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *units = 1;
    return c.unicode();
}

} // namespace

void TextMatch::foldInto(QStringView text, QByteArray &out)
{
    const auto &table = foldTable();
    const qsizetype n = text.size();
    const QChar *data = text.data();
    for (qsizetype i = 0; i < n;) {
        const char16_t u = data[i].unicode();
        // ASCII never folds to 0 (even NUL becomes a blank), so one byte goes out without the mark
        // check.
        if (u < 0x80) {
            out.append(char(table[u]));
            ++i;
            continue;
        }
        int units = 1;
        const char32_t f = foldChar(codePointAt(text, i, &units));
        i += units;
        if (f != 0)
            appendUtf8(f, out);
    }
}

QByteArray TextMatch::fold(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    foldInto(text, out);
    return out;
}

QList<QByteArray> TextMatch::words(QStringView query)
{
    QList<QByteArray> found;
    qsizetype i = 0;
    const qsizetype n = query.size();
    while (i < n) {
        while (i < n && query.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < n && !query.at(i).isSpace())
            ++i;
        if (i > start) {
            QByteArray word = fold(query.mid(start, i - start));
            // A word of combining marks alone folds to nothing, and an empty word would be found
            // in every text.
            if (!word.trimmed().isEmpty())
                found.append(word);
        }
    }
    return found;
}

// True when each wider word lies inside some narrower one, so a text containing all the narrower
// words contains the wider ones too: {"anna", "b"} narrows {"an"}. An empty wider list gives true.
bool TextMatch::narrows(const QList<QByteArray> &narrower, const QList<QByteArray> &wider)
{
    for (const QByteArray &w : wider) {
        bool inside = false;
        for (const QByteArray &n : narrower) {
            if (n.contains(w)) {
                inside = true;
                break;
            }
        }
        if (!inside)
            return false;
    }
    return true;
}

QString TextMatch::markup(const QString &text, const QString &query)
{
    const QList<QByteArray> wordList = words(query);
    if (wordList.isEmpty() || text.isEmpty())
        return text.toHtmlEscaped();

    // The folded text, one folded character per code point that stays, with where each
    // began and ended in the text.
    QList<char32_t> folded;
    // These lists run parallel to `folded`. For "e", U+0301, "t" they hold from {0, 2} and to {2,
    // 3}.
    QList<qsizetype> from;
    QList<qsizetype> to;
    for (qsizetype i = 0; i < text.size();) {
        int units = 1;
        const char32_t f = foldChar(codePointAt(text, i, &units));
        if (f != 0) {
            folded.append(f);
            from.append(i);
            to.append(i + units);
        } else if (!to.isEmpty()) {
            // A combining mark belongs to the letter before it.
            to.last() = i + units;
        }
        i += units;
    }

    // One flag per UTF-16 unit lets overlapping matches merge: "ab" and "bc" in "abcd" give one
    // bold run, "abc".
    QList<bool> bold(text.size(), false);
    for (const QByteArray &word : wordList) {
        QList<char32_t> needle;
        for (const uint u : QString::fromUtf8(word).toUcs4())
            needle.append(char32_t(u));
        if (needle.isEmpty() || needle.size() > folded.size())
            continue;
        for (qsizetype at = 0; at + needle.size() <= folded.size(); ++at) {
            if (std::memcmp(folded.constData() + at, needle.constData(),
                            size_t(needle.size()) * sizeof(char32_t)) != 0)
                continue;
            // Runs to the end of the last matched character, so its marks and both halves of a
            // surrogate pair are bold with it.
            for (qsizetype k = from.at(at); k < to.at(at + needle.size() - 1); ++k)
                bold[k] = true;
        }
    }

    QString out;
    out.reserve(text.size() + 16);
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The tag goes out before the character where the flag changes. Escaping waits until here,
        // so a query "amp" cannot match inside an entity.
        if (bold.at(i) != open) {
            out += open ? QStringLiteral("</b>") : QStringLiteral("<b>");
            open = !open;
        }
        const QChar c = text.at(i);
        if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    // A match reaching the end of the text has no later change to close it.
    if (open)
        out += QStringLiteral("</b>");
    return out;
}
