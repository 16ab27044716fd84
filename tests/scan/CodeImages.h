#pragma once

#include <QImage>
#include <QString>

#include <ZXing/BarcodeFormat.h>

// Pictures of codes as a camera sees them, made with the code library's own writer: the
// code printed on a white card, lying on a noisy, unevenly lit table.
namespace CodeImages {

// The bare code, black on white, `width` by `height` pixels at most.
QImage code(ZXing::BarcodeFormat format, const QString &text, int width, int height);
// The code on a card in a photo-like scene of `sceneSize`.
QImage scene(const QImage &code, const QSize &sceneSize = QSize(640, 480));
// A scene without any code.
QImage noCode(const QSize &sceneSize = QSize(640, 480));
QImage blurred(const QImage &image, int radius);
QImage rotated(const QImage &image, qreal degrees);

} // namespace CodeImages
