/*
 * Draws QR pictures for the face tests and looks in the process's own memory map for a loaded
 * library.
 */
#include "ScanFaceFixture.h"

#include "CodeImages.h"

#include <QFile>

QImage ScanFaceFixture::codePicture(const QString &text) const
{
    return CodeImages::scene(CodeImages::code(ZXing::BarcodeFormat::QRCode, text, 200, 200));
}

bool ScanFaceFixture::multimediaLoaded() const
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // Without a readable map the answer is false.
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6Multimedia.so");
}
