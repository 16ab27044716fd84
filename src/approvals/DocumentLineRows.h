#pragma once

#include <QJsonArray>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The texts of the line popup's rows: per document line its description, quantity and
// amount, in the order of the lines.
class DocumentLineRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DocumentLineRows(QObject *parent = nullptr)
        : QObject(parent)
    { }

    // Each row: { description, quantity, amount }.
    static QVariantList rows(const QJsonArray &lines);
    // The same for whatever QML holds: an array, or nothing at all.
    Q_INVOKABLE QVariantList rowsOf(const QVariant &lines) const;
};
