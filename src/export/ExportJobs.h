#pragma once

#include "CsvWriter.h"
#include "Exporter.h"
#include "JsonRows.h"
#include "RowFinder.h"
#include "StatementPdf.h"

#include <QList>
#include <QString>

// The jobs screens export by: the rows of a reply as CSV, and a statement as PDF. Both
// hold copies of what they write, so the screen may change or leave while they run.
namespace ExportJobs {

struct CsvColumn
{
    QString field;
    QString caption;
    bool numeric = false;
};

// The rows' fields as the server sent them (numbers as numbers), in the columns' order:
// the rows at `order` (places in `rows`, as a list's search and sort show them).
Exporter::Job csv(const QList<CsvColumn> &columns, const JsonRows &rows, const QList<int> &order);
// The places of the rows a finder shows, in the order it shows them.
QList<int> shownRows(const RowFinder &finder);
Exporter::Job pdf(const Statement &statement, QPageSize::PageSizeId page);
// The moment a statement was made, as a person reads it ("Made on Sun 3 Jan 2027, 10:42").
QString madeOn(qint64 nowMs);
// The company a statement is for: the one signed in to, else the profile's name.
QString companyName();

} // namespace ExportJobs
