#include "DocumentLineRows.h"

#include "IdValue.h"
#include "TwoDecimals.h"

#include <QJSValue>
#include <QJsonObject>
#include <QVariantMap>

namespace DocumentLineRows {

QVariantList rows(const QJsonArray &lines)
{
    QVariantList rows;
    rows.reserve(lines.size());
    for (const QJsonValue &value : lines) {
        const QJsonObject line = value.toObject();
        const QString code = IdValue::text(line.value(QLatin1String("product_code")));
        const QString description = code.isEmpty()
            ? IdValue::text(line.value(QLatin1String("product_desc")))
            : code + QLatin1Char(':') + IdValue::text(line.value(QLatin1String("product_name")));
        rows.append(QVariantMap {
            {QStringLiteral("description"), description},
            {QStringLiteral("quantity"), IdValue::text(line.value(QLatin1String("quantity")))},
            {QStringLiteral("amount"), TwoDecimals::format(line.value(QLatin1String("amount")))}});
    }
    return rows;
}

QVariantList rowsOf(const QVariant &lines)
{
    QVariant v = lines;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<QJsonArray>())
        return rows(v.toJsonArray());
    if (v.metaType() == QMetaType::fromType<QJsonValue>())
        return rows(v.toJsonValue().toArray());
    return rows(QJsonArray::fromVariantList(v.toList()));
}

} // namespace DocumentLineRows
