/*
 * Hands a valid, non-empty address to the desktop's handler and refuses others.
 */
#include "Browser.h"

#include <QDesktopServices>

bool DesktopBrowser::openUrl(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}
