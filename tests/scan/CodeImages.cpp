/*
 * Draws the test pictures in stages: code() makes the bare symbol, scene() puts it on a card on a
 * table, and blurred() or rotated() then spoils the result as a camera might. Each stage returns a
 * new image and leaves its input alone, so stages can be chained freely. The table noise comes
 * from fixed seeds, which keeps the pictures the same from run to run.
 */
#include "CodeImages.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <cstring>

namespace CodeImages {

QImage code(ZXing::BarcodeFormat format, const QString &text, int width, int height)
{
    ZXing::MultiFormatWriter writer(format);
    // No margin here: scene() supplies the light border that readers need around a code.
    writer.setMargin(0);
    if (format == ZXing::BarcodeFormat::QRCode)
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix bits = writer.encode(text.toStdWString(), width, height);
    const ZXing::Matrix<uint8_t> pixels = ZXing::ToMatrix<uint8_t>(bits);
    QImage image(pixels.width(), pixels.height(), QImage::Format_Grayscale8);
    // Copied row by row because QImage pads each line to a multiple of 4 bytes while the matrix is
    // packed: 90 pixels take 92 bytes in the image.
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(image.scanLine(y), pixels.data() + y * pixels.width(), pixels.width());
    return image;
}

namespace {

// Light falling from one side, with sensor noise over it.
void paintTable(QImage &image, quint32 seed)
{
    QPainter painter(&image);
    QLinearGradient light(0, 0, image.width(), image.height());
    light.setColorAt(0, QColor(170, 150, 120));
    light.setColorAt(1, QColor(70, 60, 50));
    painter.fillRect(image.rect(), light);
    // The painter has to let go of the image before its pixels are written directly.
    painter.end();
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs 4 bytes per pixel, so callers pass Format_RGB32 images.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One offset from -15 to 15 is added to all three channels, so the noise changes
            // brightness rather than colour. Near black or white the result is clamped.
            const int n = int(random.bounded(31)) - 15;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                           qBound(0, qBlue(p) + n, 255));
        }
    }
}

} // namespace

QImage scene(const QImage &code, const QSize &sceneSize)
{
    QImage image(sceneSize, QImage::Format_RGB32);
    paintTable(image, 7);
    QPainter painter(&image);
    // A tenth of the code's width, but at least 12 pixels: a 200 pixel code gets 20 on each side
    // and a card 240 wide.
    const int quiet = qMax(12, code.width() / 10);
    QRect card(0, 0, code.width() + 2 * quiet, code.height() + 2 * quiet);
    card.moveCenter(image.rect().center());
    painter.fillRect(card, QColor(245, 245, 240));
    painter.drawImage(card.topLeft() + QPoint(quiet, quiet), code);
    return image;
}

QImage noCode(const QSize &sceneSize)
{
    QImage image(sceneSize, QImage::Format_RGB32);
    paintTable(image, 11);
    // Some shapes with edges, as a real table has, but nothing that reads as a code.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(40, 60, 90));
    painter.drawEllipse(QRect(60, 50, 200, 140));
    painter.setBrush(QColor(220, 210, 190));
    painter.drawRect(QRect(330, 220, 220, 160));
    return image;
}

QImage blurred(const QImage &image, int radius)
{
    // Three box passes each way come close to a Gaussian.
    QImage out = image.convertToFormat(QImage::Format_Grayscale8);
    QImage tmp(out.size(), out.format());
    for (int pass = 0; pass < 3; ++pass) {
        for (int dir = 0; dir < 2; ++dir) {
            for (int y = 0; y < out.height(); ++y) {
                for (int x = 0; x < out.width(); ++x) {
                    int sum = 0, count = 0;
                    for (int k = -radius; k <= radius; ++k) {
                        const int sx = dir == 0 ? x + k : x;
                        const int sy = dir == 0 ? y : y + k;
                        // Samples beyond the edge are left out and the mean is taken over the
                        // rest, so borders don't darken. With radius 2, x = 0 averages three
                        // pixels. The centre pixel is inside, so count is at least 1 for a radius
                        // of 0 or more.
                        if (sx < 0 || sy < 0 || sx >= out.width() || sy >= out.height())
                            continue;
                        sum += out.constScanLine(sy)[sx];
                        ++count;
                    }
                    tmp.scanLine(y)[x] = uchar(sum / count);
                }
            }
            // The next pass reads what this one wrote, and after the last swap the result is in
            // out.
            std::swap(out, tmp);
        }
    }
    return out;
}

QImage rotated(const QImage &image, qreal degrees)
{
    // The result grows to hold the turned corners: 640 by 480 at 35 degrees becomes about 800 by
    // 760.
    QImage turned = image.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    // The corners the turn uncovers are table, not black.
    QImage out(turned.size(), QImage::Format_RGB32);
    paintTable(out, 13);
    QPainter painter(&out);
    painter.drawImage(0, 0, turned);
    return out;
}

} // namespace CodeImages
