/*
 * Shows one debtor's aged balance from a single server request and offers the same figures as a
 * PDF statement. The constructor takes the record handed to the screen and sets up the endpoint
 * and the exporter's callbacks; start() then works out the labels and sends the request. A reply
 * runs through balancesArrived(), which fills m_total and m_months, and both the properties and
 * the statement read those members. Labels, field names and figures share one index, 0 for the end
 * date's month up to 6 for the oldest bucket, so their order has to change together.
 */
#include "DebtorAgeingDetail_View.h"

#include "Clock.h"
#include "ExportJobs.h"
#include "ExportNames.h"
#include "IdValue.h"
#include "Platform.h"
#include "TwoDecimals.h"

#include <QDate>
#include <QJsonArray>
#include <QLocale>
#include <QVariantMap>

namespace {

// Shared by the endpoint's declaration and the send() in start(), which have to name the same
// path.
const QString kPath = QStringLiteral("dbtrBalanceDetail");

// The label fields and the figure fields beside them, newest bucket first.
const char *const kLabelNames[] = {"lblCurrent", "lblFirst", "lblSecond",    "lblThird",
                                   "lblForth",   "lblFifth", "lblFifthOlder"};
// Paired by index with kLabelNames; buckets() walks both up to kBuckets, so a shorter list would
// be read past its end.
const char *const kValueNames[] = {"lblCurrentMonth",   "lblFirstMonth", "lblSecondMonth",
                                   "lblThirdMonth",     "lblForthMonth", "lblFifthMonth",
                                   "lblFifthOlderMonth"};

double figure(const QJsonObject &row, const QString &name)
{
    // A figure the server left out, or wrote as no number, shows as 0.
    return IdValue::asNumber(row.value(name)).value_or(0);
}

} // namespace

DebtorAgeingDetail_View::DebtorAgeingDetail_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_record(dataRecord())
    , m_exporter(new Exporter(
          {.label = QStringLiteral("Export PDF"),
           .mimeType = QStringLiteral("application/pdf"),
           .fileName =
               [this] {
                   return ExportNames::name(
                       QStringLiteral("ageing"),
                       IdValue::text(m_record.value(QLatin1String("dbtr_no"))),
                       QDate::fromString(date_to(), QStringLiteral("yyyy-MM-dd")),
                       QStringLiteral("pdf"));
               },
           .available = [this] { return m_answered; },
           .prepare =
               [this] {
                   // Built when the export is prepared, so it holds the figures of that moment;
                   // the page size follows the device's locale.
                   return ExportJobs::pdf(statement(), StatementPdf::pageSizeFor(QLocale()));
               }},
          this))
{
    setTitle(QStringLiteral("Debtor Ageing"));
    endpoint(
        {.path = kPath,
         .fields =
             [this] {
                 // The four fields go out under the names they have in the record, which
                 // DebtorAgeingEnquiry_View fills when it pushes this screen. A key renamed there
                 // has to be renamed here too.
                 Fields f;
                 for (const char *name : {"dbtr_no", "date_from", "date_to", "acct_no"})
                     f.append({QString::fromLatin1(name),
                               IdValue::text(m_record.value(QLatin1String(name)))});
                 return f + signedIn({QStringLiteral("comp_id"), QStringLiteral("app_secret")});
             },
         .success = [this](const QJsonObject &reply) { balancesArrived(reply); },
         // The labels stay, with the figures at 0.
         .notSuccess = Alert {.text = QStringLiteral("Debtor not found!"), .empty = true},
         .cached = true});
}

void DebtorAgeingDetail_View::start()
{
    // The labels need only the end date, so they are announced before the request goes out and
    // stand beside zero figures while it runs.
    m_labels = bucketLabels(date_to());
    emit figuresChanged();
    send(kPath);
}

QString DebtorAgeingDetail_View::dbtr_name() const
{
    return IdValue::text(m_record.value(QLatin1String("dbtr_name")));
}

QString DebtorAgeingDetail_View::date_from() const
{
    return IdValue::text(m_record.value(QLatin1String("date_from")));
}

QString DebtorAgeingDetail_View::date_to() const
{
    return IdValue::text(m_record.value(QLatin1String("date_to")));
}

// Steps back one month per bucket and lowers the year after January; the day is not read.
// "2024-03-31" gives "Mar 2024:", "Feb 2024:", "Jan 2024:", "Dec 2023:", "Nov 2023:", "Oct 2023:"
// and "Sep 2023 and Older:".
std::array<QString, DebtorAgeingDetail_View::kBuckets>
DebtorAgeingDetail_View::bucketLabels(const QString &dateTo)
{
    static const char *const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QStringList pieces = dateTo.split(QLatin1Char('-'));
    bool yearOk = false, monthOk = false;
    // value() gives an empty text for a missing piece and toInt() reports that as not ok, so an
    // empty or shortened date ends in the fallback below rather than in an index out of range.
    int year = pieces.value(0).toInt(&yearOk);
    int month = pieces.value(1).toInt(&monthOk);
    std::array<QString, kBuckets> labels;
    if (!yearOk || !monthOk || month < 1 || month > 12) {
        // No month to count back from: the buckets are named by their age alone.
        labels = {QStringLiteral("This month:"),
                  QStringLiteral("1 month before:"),
                  QStringLiteral("2 months before:"),
                  QStringLiteral("3 months before:"),
                  QStringLiteral("4 months before:"),
                  QStringLiteral("5 months before:"),
                  QStringLiteral("6 months before and Older:")};
        return labels;
    }
    for (int i = 0; i < kBuckets; ++i) {
        labels[size_t(i)] = QString::fromLatin1(names[month - 1]) + QLatin1Char(' ') +
            QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) +
            (i == kBuckets - 1 ? QStringLiteral(" and Older:") : QStringLiteral(":"));
        if (--month == 0) {
            month = 12;
            --year;
        }
    }
    return labels;
}

QString DebtorAgeingDetail_View::numberFormatter(double value)
{
    // Rounded as every amount of the app is (half away from zero on the decimal text),
    // then written in the device's language.
    const double rounded = TwoDecimals::format(value).toDouble();
    // A negative zero compares equal to 0 and is replaced by a plain one, so a tiny negative
    // amount that rounds away is not written with a minus sign.
    return QLocale().toString(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

QVariantList DebtorAgeingDetail_View::buckets() const
{
    QVariantList out;
    for (int i = 0; i < kBuckets; ++i) {
        QString month = m_labels.at(size_t(i));
        month.chop(1); // the ":" of the label
        // `value` is the formatted text for display, while `amount` keeps the number itself,
        // unrounded.
        out.append(QVariantMap {{QStringLiteral("name"), QString::fromLatin1(kLabelNames[i])},
                                {QStringLiteral("label"), m_labels.at(size_t(i))},
                                {QStringLiteral("month"), month},
                                {QStringLiteral("valueName"), QString::fromLatin1(kValueNames[i])},
                                {QStringLiteral("value"), numberFormatter(m_months.at(size_t(i)))},
                                {QStringLiteral("amount"), m_months.at(size_t(i))}});
    }
    return out;
}

// Only the figures are cleared: the labels come from the end date, which a withdrawn reply does
// not change.
void DebtorAgeingDetail_View::keptWithdrawn(const QString &)
{
    m_total = 0;
    m_months.fill(0);
    emit figuresChanged();
}

void DebtorAgeingDetail_View::balancesArrived(const QJsonObject &reply)
{
    // Every row in turn, so the last row's figures are the ones shown.
    const QJsonArray rows = reply.value(QLatin1String("balances")).toArray();
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        m_total = figure(row, QStringLiteral("total_outstanding"));
        // "month0" belongs to the end date's month and "month6" to everything older, the same
        // index as in m_labels.
        for (int i = 0; i < kBuckets; ++i)
            m_months[size_t(i)] = figure(row, QStringLiteral("month%1").arg(i));
    }
    // Set before refresh(), because the exporter's `available` callback answers from this flag.
    m_answered = true;
    emit figuresChanged();
    m_exporter->refresh();
    setState(StateName::normal);
}

// Uses the same labels and numberFormatter() as the screen, so the printed amounts read as the
// shown ones do.
Statement DebtorAgeingDetail_View::statement() const
{
    Statement s;
    s.title = QStringLiteral("Debtor ageing statement");
    s.company = ExportJobs::companyName();
    const QString number = IdValue::text(m_record.value(QLatin1String("dbtr_no")));
    // A debtor "Acme" with number 12 reads "Acme (12)"; without a number the name stands alone,
    // with no empty brackets.
    s.lines = {
        {QStringLiteral("Debtor"),
         number.isEmpty() ? dbtr_name() : dbtr_name() + QStringLiteral(" (") + number + u')'},
        {QStringLiteral("Period"), date_from() + QStringLiteral(" to ") + date_to()}};
    Statement::Table table;
    for (int i = 0; i < kBuckets; ++i) {
        QString caption = m_labels.at(size_t(i));
        // The check leaves a label without a colon whole, such as the empty ones held before
        // start().
        if (caption.endsWith(u':'))
            caption.chop(1);
        table.rows.append({caption, numberFormatter(m_months.at(size_t(i)))});
    }
    table.total = {QStringLiteral("Total outstanding"), numberFormatter(m_total)};
    s.tables = {table};
    s.madeOn = ExportJobs::madeOn(Platform::clock().nowMs());
    return s;
}
