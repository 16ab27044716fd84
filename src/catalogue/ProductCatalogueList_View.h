#pragma once

#include "CatalogueFilter.h"
#include "Exporter.h"
#include "ListScreen.h"

#include <QStringList>
#include <QVariantList>

// The products that match the filter screen's choice, in a grid of seven columns (code,
// description, group, brand, model, category, price); a tap opens the product with its
// row as the list reply had it. The request goes out once per making of the screen; a
// fault's alert returns to an empty grid and sends nothing again.
class ProductCatalogueList_View : public ListScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    // The grid's columns in order: { caption, units (least width, in layout units),
    // stretch (share of the room left over), numeric }.
    Q_PROPERTY(QVariantList columns READ columns CONSTANT)
    Q_PROPERTY(Exporter *exporter READ exporter CONSTANT)

public:
    ProductCatalogueList_View(Navigator *navigator, const QVariant &data);

    static Setup listSetup();
    // The catalogue request's fields, in the order the server reads them.
    static Fields requestFields(const CatalogueFilter &filter);
    // The price cell: the row's price with exactly two decimals; the row keeps its own.
    Q_INVOKABLE static QString formatPrice(const QJsonObject &row);
    // A row's cells, in column order, and its name for screen readers ("HM-1 Hammer").
    static QStringList cells(const QJsonObject &row);
    static QString rowName(const QJsonObject &row);

    static QVariantList columns();
    // The grid's rows as CSV, in the grid's column order.
    Exporter *exporter() const { return m_exporter; }

private:
    Exporter *m_exporter;
};
