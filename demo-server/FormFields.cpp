#include "FormFields.h"

#include <QUrl>
#include <QUrlQuery>

FormFields FormFields::parse(const QByteArray &body)
{
    // QUrlQuery knows nothing of the form rule that "+" is a space, and a literal "+"
    // always arrives percent-encoded, so the swap must happen before decoding.
    QByteArray spaced = body;
    spaced.replace('+', ' ');
    const QUrlQuery query(QString::fromUtf8(spaced));
    FormFields fields;
    fields.m_items = query.queryItems(QUrl::FullyDecoded);
    return fields;
}

bool FormFields::contains(const QString &name) const
{
    for (const auto &item : m_items) {
        if (item.first == name)
            return true;
    }
    return false;
}

QString FormFields::value(const QString &name) const
{
    for (const auto &item : m_items) {
        if (item.first == name)
            return item.second;
    }
    return QString();
}
