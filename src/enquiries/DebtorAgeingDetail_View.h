#pragma once

#include "Exporter.h"
#include "Screen.h"
#include "StatementPdf.h"

#include <QJsonObject>
#include <QVariantList>

#include <array>

// How much one debtor owes, as at the end of a range: the total outstanding, and seven
// buckets (the end date's month, each of the five months before it, and everything
// older), labelled with month names worked out from the end date alone. The figures are
// the last balance row of the server's reply; they stay 0 until it arrives, and when it
// does not.
class DebtorAgeingDetail_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(QString dbtr_name READ dbtr_name CONSTANT)
    Q_PROPERTY(QString date_from READ date_from CONSTANT)
    Q_PROPERTY(QString date_to READ date_to CONSTANT)
    Q_PROPERTY(double total_outstanding READ total_outstanding NOTIFY figuresChanged)
    Q_PROPERTY(QString lblOutstanding READ lblOutstanding NOTIFY figuresChanged)
    // The seven buckets, newest first: { name, label, month, valueName, value, amount }.
    Q_PROPERTY(QVariantList buckets READ buckets NOTIFY figuresChanged)
    Q_PROPERTY(Exporter *exporter READ exporter CONSTANT)

public:
    static constexpr int kBuckets = 7;

    DebtorAgeingDetail_View(Navigator *navigator, const QVariant &data);

    void start() override;

    QString dbtr_name() const;
    QString date_from() const;
    QString date_to() const;
    double total_outstanding() const { return m_total; }
    double month(int bucket) const { return m_months.at(size_t(bucket)); }
    QString lblOutstanding() const { return numberFormatter(m_total); }
    QVariantList buckets() const;
    // The label of a bucket ("Mar 2024:", "Sep 2023 and Older:").
    QString label(int bucket) const { return m_labels.at(size_t(bucket)); }

    // The bucket labels for an end date "YYYY-MM-DD": the month name, a blank, the year
    // and ":" for the end date's month and the five before it; the seventh ends in
    // " and Older:".
    static std::array<QString, kBuckets> bucketLabels(const QString &dateTo);
    // A figure with two decimals and the grouping of the device's language.
    static QString numberFormatter(double value);
    // The figures as a printed statement (PDF), once the server has given them.
    Exporter *exporter() const { return m_exporter; }
    Statement statement() const;

signals:
    void figuresChanged();

protected:
    // Kept figures that the server no longer gives go back to 0, as they stand before.
    void keptWithdrawn(const QString &path) override;

private:
    void balancesArrived(const QJsonObject &reply);

    QJsonObject m_record;
    std::array<QString, kBuckets> m_labels;
    double m_total = 0;
    std::array<double, kBuckets> m_months {};
    bool m_answered = false;
    Exporter *m_exporter;
};
