#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The fields of a form-encoded request body, fully decoded: "+" stands for a space,
// and "%2B", "%26", "%3D", "%25" and UTF-8 sequences arrive as the characters they
// encode. A name given twice keeps its first value. Numbers and dates are read from these
// texts by the endpoint's declared fields (Endpoint.h), strictly.
class FormFields
{
public:
    FormFields() = default;
    static FormFields parse(const QByteArray &body);

    bool contains(const QString &name) const;
    QString value(const QString &name) const;

    QList<QPair<QString, QString>> items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};
