/*
 * Turns a document's lines into the texts a popup shows. rowsOf takes a value from QML, arrayOf
 * brings it to a JSON array, and rows applies each role to each line.
 */
#include "DocumentLineRows.h"

#include "IdValue.h"
#include "TwoDecimals.h"

#include <QJSValue>
#include <QJsonObject>
#include <QVariantMap>

namespace DocumentLineRows {

QList<RowModel::Role> roles()
{
    return {
        {"description",
         [](const QJsonObject &line) -> QVariant {
             // The code decides the form: code "A1" with name "Bolt" gives "A1:Bolt", while a line
             // without a code shows its description alone.
             const QString code = IdValue::text(line.value(QLatin1String("product_code")));
             return code.isEmpty() ? IdValue::text(line.value(QLatin1String("product_desc")))
                                   : code + QLatin1Char(':') +
                     IdValue::text(line.value(QLatin1String("product_name")));
         }},
        RowModel::text("quantity"),
        {"amount",
         [](const QJsonObject &line) -> QVariant {
             return TwoDecimals::forPeople(line.value(QLatin1String("amount")));
         }},
    };
}

QVariantList rows(const QJsonArray &lines)
{
    const QList<RowModel::Role> all = roles();
    QVariantList rows;
    rows.reserve(lines.size());
    for (const QJsonValue &value : lines) {
        // An entry that is not an object becomes an empty one and still yields a row, so rows and
        // lines keep the same positions.
        const QJsonObject line = value.toObject();
        QVariantMap row;
        for (const RowModel::Role &role : all)
            row.insert(QString::fromLatin1(role.name), role.value(line));
        rows.append(row);
    }
    return rows;
}

QJsonArray arrayOf(const QVariant &lines)
{
    QVariant v = lines;
    // Unwrapped first, because the checks below look at the type of what it holds.
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<QJsonArray>())
        return v.toJsonArray();
    if (v.metaType() == QMetaType::fromType<QJsonValue>())
        return v.toJsonValue().toArray();
    // Takes plain lists; a value that cannot become a list gives an empty array.
    return QJsonArray::fromVariantList(v.toList());
}

QVariantList rowsOf(const QVariant &lines)
{
    return rows(arrayOf(lines));
}

} // namespace DocumentLineRows
