#pragma once

#include <QUrl>

// Opens an address in the device's browser.
class Browser
{
public:
    virtual ~Browser() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};

class DesktopBrowser : public Browser
{
public:
    bool openUrl(const QUrl &url) override;
};
