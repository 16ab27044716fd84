#pragma once

#include <QDate>
#include <QString>

// File names that say what an export holds: "ageing-D100-2027-01-31.pdf",
// "stock-HW-2027-01-03.csv". What comes from the server or the user is kept to letters,
// digits, "." "_" and "-", so a name never reaches another folder or hides its type.
namespace ExportNames {

QString name(const QString &kind, const QString &subject, const QDate &date,
             const QString &extension);
// A piece of a name made safe: other characters become "_", runs of them one, no leading
// dot, at most 48 characters.
QString safePiece(const QString &text);

} // namespace ExportNames
