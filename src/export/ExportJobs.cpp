/*
 * Builds the functions that an exporter later runs on its worker thread. csv and pdf capture their
 * input by value and do no writing until they are called with a path. shownRows turns a finder's
 * current view into the row order that csv expects, and the remaining functions supply texts for a
 * statement.
 */
#include "ExportJobs.h"

#include "ModelLocator.h"
#include "ShareData.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLocale>

namespace ExportJobs {

QList<int> shownRows(const RowFinder &finder)
{
    QList<int> order;
    const int count = finder.count();
    order.reserve(count);
    for (int i = 0; i < count; ++i)
        order.append(finder.sourceRow(i));
    return order;
}

Exporter::Job csv(const QList<CsvColumn> &columns, const JsonRows &rows, const QList<int> &order)
{
    return [columns, rows, order](const QString &path, Exporter::Tally &tally, QString *error) {
        QList<CsvWriter::Column> head;
        QList<QByteArray> fields;
        for (const CsvColumn &c : columns) {
            head.append({c.caption, c.numeric});
            fields.append(c.field.toUtf8());
        }
        // Set before the first row is written, so a progress line has its total from the start.
        tally.total = int(order.size());
        // Cells are asked for row by row: each row is read once for all of its fields.
        int cachedRow = -1;
        QStringList cached;
        // The writer asks for a row's cells one after another, so keeping one row is enough. An
        // order of 4, 0 makes file row 0 read source row 4; the starting value -1 matches no row.
        const auto cell = [&](int row, int column) {
            if (row != cachedRow) {
                cached = rows.texts(order.at(row), fields);
                cachedRow = row;
            }
            return cached.at(column);
        };
        const auto progress = [&tally](int done, int) {
            tally.done = done;
        };
        return CsvWriter::writeFile(path, head, int(order.size()), cell, progress, error);
    };
}

Exporter::Job pdf(const Statement &statement, QPageSize::PageSizeId page)
{
    // The tally is left at zero, which makes the exporter's progress line name the file instead of
    // counting rows.
    return [statement, page](const QString &path, Exporter::Tally &, QString *error) {
        return StatementPdf::write(path, statement, page, error);
    };
}

QString madeOn(qint64 nowMs)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime();
    const QLocale locale;
    return QStringLiteral("Made on %1, %2")
        .arg(locale.toString(at.date(), QStringLiteral("ddd d MMM yyyy")),
             locale.toString(at.time(), QStringLiteral("HH:mm")));
}

QString companyName()
{
    const ShareData *share = ModelLocator::instance()->shareData();
    return share->comp_name().isEmpty() ? share->company_name() : share->comp_name();
}

} // namespace ExportJobs
