#pragma once

#include <QString>

// Hands a file the app has written to the device: on a desktop its own program for the
// type opens it. A phone would offer its share sheet here (the file given to the system's
// share intent through a content provider), which this layer is shaped for.
class Sharer
{
public:
    virtual ~Sharer() = default;
    virtual bool share(const QString &path, const QString &mimeType) = 0;
};

class DesktopSharer : public Sharer
{
public:
    bool share(const QString &path, const QString &mimeType) override;
};
