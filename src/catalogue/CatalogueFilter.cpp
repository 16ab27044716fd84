/*
 * Converts the filter to a JSON record and back, so that it can pass between screens as plain
 * data. Both directions must use the same field names, or a choice would be read back as 0.
 */
#include "CatalogueFilter.h"

#include "IdValue.h"
#include "Screen.h"

QJsonObject CatalogueFilter::toJson() const
{
    return {{QStringLiteral("product_group_no"), product_group_no},
            {QStringLiteral("brand_no"), brand_no},
            {QStringLiteral("model_no"), model_no},
            {QStringLiteral("category_no"), category_no},
            {QStringLiteral("prdt_price"), prdt_price}};
}

CatalogueFilter CatalogueFilter::fromData(const QVariant &data)
{
    const QJsonObject o = Screen::recordOf(data);
    const auto number = [&o](const char *field) {
        return IdValue::toInt32(IdValue::text(o.value(QLatin1String(field))));
    };
    // The values fill the struct by position, so their order must follow its members.
    return {number("product_group_no"), number("brand_no"), number("model_no"),
            number("category_no"), IdValue::text(o.value(QLatin1String("prdt_price")))};
}
