/*
 * Turns a table into CSV bytes and puts them on a device or in a file. The head and the cells go
 * through appendField, which decides between a plain number and a text and adds the quotes and the
 * apostrophe. write collects lines in a buffer, hands it to the device when it is large enough,
 * and reports progress between rows. writeFile wraps write in a save that replaces the target at
 * commit, so a failure on the way leaves the old file in place.
 */
#include "CsvWriter.h"

#include <QIODevice>
#include <QSaveFile>

#include <cmath>

namespace {

// A number as a spreadsheet reads it: optional sign, digits, an optional fraction and
// exponent. "inf", "nan", hexadecimal and grouped figures are texts.
bool plainNumber(QStringView text)
{
    // A text longer than 64 characters is treated as text, whatever it holds.
    if (text.isEmpty() || text.size() > 64)
        return false;
    bool digit = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            digit = true;
        else if (u != u'.' && u != u'-' && u != u'+' && u != u'e' && u != u'E')
            return false;
    }
    // Signs, points and exponent letters alone, such as "-" or ".", are not a number.
    if (!digit)
        return false;
    // The loop checks characters and not their order: "1-2" gets this far and is refused by the
    // conversion.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

bool runsAsFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
        first == u'\r';
}

// Appends one field as it is written.
void appendField(QByteArray &out, QStringView text, bool numeric)
{
    if (numeric) {
        // A number skips the formula guard, so " -12.50 " in a numeric column is written as
        // -12.50, while "-12.50" in a text column becomes '-12.50.
        const QStringView trimmed = text.trimmed();
        if (plainNumber(trimmed)) {
            // Only ASCII went through the check.
            for (const QChar c : trimmed)
                out += char(c.unicode());
            return;
        }
    }
    const bool guard = runsAsFormula(text);
    // Outer blanks are quoted so that readers do not trim them. A guarded text starts with the
    // apostrophe, so its own first character needs no quotes for that reason.
    bool quote = !text.isEmpty() && ((!guard && text.front().isSpace()) || text.back().isSpace());
    bool hasQuote = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'\n' || u == u'\r') {
            quote = true;
        } else if (u == u'"') {
            quote = true;
            hasQuote = true;
        }
    }
    // The quote goes outside the apostrophe, so that the apostrophe is part of the value: =A1,"x"
    // is written as "'=A1,""x""".
    if (quote)
        out += '"';
    if (guard)
        out += '\'';
    if (hasQuote) {
        QString doubled = text.toString();
        doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
        out += doubled.toUtf8();
    } else {
        out += text.toUtf8();
    }
    if (quote)
        out += '"';
}

} // namespace

QByteArray CsvWriter::field(const QString &text, bool numeric)
{
    QByteArray out;
    appendField(out, text, numeric);
    return out;
}

bool CsvWriter::write(QIODevice &device, const QList<Column> &columns, int rows, const Cell &cell,
                      const Progress &progress, QString *error)
{
    static constexpr int kProgressEvery = 4096;
    QByteArray chunk;
    chunk.reserve(1 << 16);
    // The mark must be the first bytes of the output; spreadsheets use it to recognise UTF-8.
    chunk += "\xEF\xBB\xBF";
    const auto endLine = [&chunk] {
        chunk += "\r\n";
    };
    // Gives true when there is nothing to do yet as well as after a good write. Below 65536 bytes
    // the lines stay in the buffer unless `last` forces them out.
    const auto flush = [&](bool last) {
        if (chunk.size() < (1 << 16) && !last)
            return true;
        // A short write counts as a failure too.
        if (device.write(chunk) != chunk.size()) {
            if (error)
                *error = device.errorString();
            return false;
        }
        chunk.clear();
        return true;
    };
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0)
            chunk += ',';
        appendField(chunk, columns.at(c).caption, false);
    }
    endLine();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0)
                chunk += ',';
            appendField(chunk, cell(r, c), columns.at(c).numeric);
        }
        endLine();
        if (!flush(false))
            return false;
        // With 10000 rows the calls come at 4096, 8192 and, after the loop, 10000.
        if (progress && (r + 1) % kProgressEvery == 0)
            progress(r + 1, rows);
    }
    // Sends what is left in the buffer. With no rows that is the mark and the head, so an empty
    // table still gives a valid file.
    if (!flush(true))
        return false;
    if (progress)
        progress(rows, rows);
    return true;
}

bool CsvWriter::writeFile(const QString &path, const QList<Column> &columns, int rows,
                          const Cell &cell, const Progress &progress, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!write(file, columns, rows, cell, progress, error)) {
        file.cancelWriting();
        return false;
    }
    // Until here the data sits in a temporary file; the commit moves it over the target and can
    // still fail.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
