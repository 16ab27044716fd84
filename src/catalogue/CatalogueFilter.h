#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QtGlobal>

// What the filter screen hands to the product list: the four chosen numbers (0 where
// nothing is chosen) and the price, which stays empty. It travels on the screen stack as
// a JSON record with these field names, as every other hand-over does.
struct CatalogueFilter
{
    qint32 product_group_no = 0;
    qint32 brand_no = 0;
    qint32 model_no = 0;
    qint32 category_no = 0;
    QString prdt_price;

    QJsonObject toJson() const;
    // From a screen's data; anything missing or unreadable is 0 (or empty).
    static CatalogueFilter fromData(const QVariant &data);

    bool operator==(const CatalogueFilter &) const = default;
};
