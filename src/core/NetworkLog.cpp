#include "NetworkLog.h"

#include <QUrl>

// Info and debug lines are off until the rules turn them on.
Q_LOGGING_CATEGORY(lcNetwork, "revez.network", QtWarningMsg)

QString NetworkLog::pathOf(const QUrl &url)
{
    return url.path(QUrl::FullyEncoded);
}

QString NetworkLog::endpointOf(const QString &path)
{
    qsizetype end = path.size();
    for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = path.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    return path.left(end);
}
