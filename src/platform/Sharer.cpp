/*
 * Passes the path to the desktop as a local file URL; an empty path fails.
 */
#include "Sharer.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopSharer::share(const QString &path, const QString &mimeType)
{
    Q_UNUSED(mimeType);
    if (path.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
