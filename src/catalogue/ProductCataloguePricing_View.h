#pragma once

#include "Exporter.h"
#include "ListScreen.h"
#include "StatementPdf.h"

#include <QJsonValue>
#include <QVariantList>

// The price levels of one product, by its code: a tile per pricing row, each with its
// price, the levels A to F and the balance. Prices read with two decimals (a missing or
// non-numeric one as 0.00), the balance as the number it is (0 when missing). Rows are
// for reading only; a fault's alert returns to an empty list and sends nothing again.
class ProductCataloguePricing_View : public ListScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(Exporter *exporter READ exporter CONSTANT)

public:
    ProductCataloguePricing_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
    static QString priceText(const QJsonValue &value);
    static QString balanceText(const QJsonValue &value);
    // A row's eight values in order: { name, caption, value }.
    static QVariantList values(const QJsonObject &row);

    // The price levels as a printed price list (PDF).
    Exporter *exporter() const { return m_exporter; }
    Statement statement() const;

private:
    QString code() const;

    Exporter *m_exporter;
};
