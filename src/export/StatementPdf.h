#pragma once

#include <QList>
#include <QLocale>
#include <QPageSize>
#include <QString>

// A one-page statement laid out for printing: a title, the company, a few captioned lines
// (the debtor and the range, or the product), one or more tables of captioned figures with
// an optional total, and the time it was made. Written as PDF with QPdfWriter.
struct Statement
{
    struct Line
    {
        QString caption;
        QString value;
    };
    struct Table
    {
        QString heading; // may be empty
        QList<Line> rows;
        Line total; // not drawn when its caption is empty
    };
    QString title;
    QString company;
    QList<Line> lines;
    QList<Table> tables;
    QString madeOn;
};

class StatementPdf
{
public:
    // Letter where the locale's paper is Letter (the Americas' Letter countries), else A4.
    static QPageSize::PageSizeId pageSizeFor(const QLocale &locale);
    // Writes the statement; false with `error` set when the file could not be written.
    static bool write(const QString &path, const Statement &statement, QPageSize::PageSizeId page,
                      QString *error = nullptr);
};
