#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// What the scanner's face tests need from C++: pictures of codes to hand to the panel,
// a look at which libraries the process has loaded, and the accessibility interface.
// It does not link the scanner, so the test process loads it only as the app would.
class ScanFaceFixture : public QObject
{
    Q_OBJECT

public:
    // A QR code with `text` in a photo-like scene.
    Q_INVOKABLE QImage codePicture(const QString &text) const;
    // Whether Qt Multimedia is loaded in this process.
    Q_INVOKABLE bool multimediaLoaded() const;
    // name, description, role (QAccessible::Role), actions, visible, enabled.
    Q_INVOKABLE QVariantMap accessible(QObject *item) const;
    // Runs the item's accessible press action; false when it has none.
    Q_INVOKABLE bool press(QObject *item) const;
};
