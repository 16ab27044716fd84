#pragma once

#include "RowModel.h"

#include <QJsonArray>
#include <QVariant>
#include <QVariantList>

// The texts of the line popup's rows: per document line its description, quantity and
// amount, in the order of the lines.
namespace DocumentLineRows {
// The roles of a line: description, quantity, amount.
QList<RowModel::Role> roles();
// Each row: { description, quantity, amount }.
QVariantList rows(const QJsonArray &lines);
// The lines in whatever QML holds: an array, or nothing at all.
QJsonArray arrayOf(const QVariant &lines);
QVariantList rowsOf(const QVariant &lines);
} // namespace DocumentLineRows
