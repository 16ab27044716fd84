#pragma once

#include <QJsonArray>
#include <QVariant>
#include <QVariantList>

// The texts of the line popup's rows: per document line its description, quantity and
// amount, in the order of the lines.
namespace DocumentLineRows {
// Each row: { description, quantity, amount }.
QVariantList rows(const QJsonArray &lines);
// The same for whatever QML holds: an array, or nothing at all.
QVariantList rowsOf(const QVariant &lines);
} // namespace DocumentLineRows
