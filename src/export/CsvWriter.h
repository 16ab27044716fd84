#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QIODevice;

// Writes a table as CSV that spreadsheets open as it was meant: RFC 4180 (fields quoted
// when they hold a comma, a quote or a line break, quotes doubled, lines ended by CR LF),
// UTF-8 with a byte-order mark. A numeric column's values are written as plain numbers
// (a point, no grouping); a text that a spreadsheet would run as a formula (starting with
// "=", "+", "-", "@", a tab or a carriage return) is written with a leading apostrophe.
class CsvWriter
{
public:
    struct Column
    {
        QString caption;
        bool numeric = false;
    };
    // The text of a cell; called on the thread that writes.
    using Cell = std::function<QString(int row, int column)>;
    // Told the rows written so far, every few thousand rows and at the end.
    using Progress = std::function<void(int done, int total)>;

    // One field as it is written. A numeric field whose text is not a finite number is
    // written as a text.
    static QByteArray field(const QString &text, bool numeric);
    // Writes the head and `rows` rows; false with `error` set when the device refused.
    static bool write(QIODevice &device, const QList<Column> &columns, int rows, const Cell &cell,
                      const Progress &progress = {}, QString *error = nullptr);
    // Writes to a file, whole or not at all (a save that fails leaves what was there).
    static bool writeFile(const QString &path, const QList<Column> &columns, int rows,
                          const Cell &cell, const Progress &progress = {},
                          QString *error = nullptr);
};
