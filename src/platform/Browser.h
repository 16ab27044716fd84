#pragma once

#include <QList>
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

// Test double: remembers what it was asked to open.
class RecordingBrowser : public Browser
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QList<QUrl> opened;
};
