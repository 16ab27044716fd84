#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>

// What the scanner's face tests need from C++: pictures of codes to hand to the panel, and
// a look at which libraries the process has loaded. (What screen readers get: A11y.)
// It does not link the scanner, so the test process loads it only as the app would.
class ScanFaceFixture : public QObject
{
    Q_OBJECT

public:
    // A QR code with `text` in a photo-like scene.
    Q_INVOKABLE QImage codePicture(const QString &text) const;
    // Whether Qt Multimedia is loaded in this process.
    Q_INVOKABLE bool multimediaLoaded() const;
};
