/*
 * Takes the screen's title from the record passed in, while the message stays fixed.
 */
#include "Placeholder_View.h"

#include <QJsonObject>

Placeholder_View::Placeholder_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
{
    // Data holding no JSON object gives an empty record, so the fallback title is used.
    const QJsonObject record = data.toJsonObject();
    const QString name = record.value(QLatin1String("tmm_name")).toString();
    setTitle(name.isEmpty() ? QStringLiteral("Coming soon") : name);
}

QString Placeholder_View::message() const
{
    return QStringLiteral("This function is not available in this version of the app yet.");
}
