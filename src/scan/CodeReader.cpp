#include "CodeReader.h"

#include <QImage>
#include <QPainter>
#include <QVideoFrame>

#include <ZXing/ReadBarcode.h>

namespace {

std::optional<QString> readView(const ZXing::ImageView &view)
{
    ZXing::DecodeHints hints;
    // Codes held at an angle, small in the picture or slightly out of focus are the
    // everyday case with a phone's camera.
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setTryDownscale(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    const QString text = QString::fromStdString(result.text());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// How the picture's bytes lie, for the formats that can be read without a copy.
std::optional<ZXing::ImageFormat> viewFormat(QImage::Format format)
{
    constexpr bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    switch (format) {
    case QImage::Format_Grayscale8:
        return ZXing::ImageFormat::Lum;
    case QImage::Format_RGB32:
        return little ? ZXing::ImageFormat::BGRX : ZXing::ImageFormat::XRGB;
    case QImage::Format_RGBX8888:
        return ZXing::ImageFormat::RGBX;
    case QImage::Format_RGB888:
        return ZXing::ImageFormat::RGB;
    case QImage::Format_BGR888:
        return ZXing::ImageFormat::BGR;
    default:
        return std::nullopt;
    }
}

std::optional<QString> readPlane(const QVideoFrame &frame, int offset, int pixelStride,
                                 ZXing::ImageFormat format = ZXing::ImageFormat::Lum)
{
    return readView({frame.bits(0) + offset, frame.width(), frame.height(), format,
                     frame.bytesPerLine(0), pixelStride});
}

} // namespace

std::optional<QString> CodeReader::read(const QImage &image)
{
    if (image.isNull())
        return std::nullopt;
    QImage source = image;
    if (source.hasAlphaChannel()) {
        // A code drawn on a see-through background reads as dark on dark once the
        // transparency is dropped: lay it on white first.
        QImage flat(source.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, source);
        painter.end();
        source = flat;
    }
    std::optional<ZXing::ImageFormat> format = viewFormat(source.format());
    if (!format) {
        source = source.convertToFormat(QImage::Format_Grayscale8);
        format = ZXing::ImageFormat::Lum;
    }
    return readView(
        {source.constBits(), source.width(), source.height(), *format, int(source.bytesPerLine())});
}

std::optional<QString> CodeReader::read(const QVideoFrame &input)
{
    QVideoFrame frame = input;
    if (!frame.isValid())
        return std::nullopt;
    if (!frame.map(QVideoFrame::ReadOnly))
        return read(frame.toImage());

    // The brightness of a pixel is all the reader needs: where a plane or a byte of each
    // pixel holds it, read it where it lies.
    constexpr bool little = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    std::optional<QString> text;
    bool handled = true;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_Y8:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
        text = readPlane(frame, 0, 1);
        break;
    case QVideoFrameFormat::Format_YUYV:
        text = readPlane(frame, 0, 2);
        break;
    case QVideoFrameFormat::Format_UYVY:
        text = readPlane(frame, 1, 2);
        break;
    case QVideoFrameFormat::Format_AYUV:
    case QVideoFrameFormat::Format_AYUV_Premultiplied:
        text = readPlane(frame, 1, 4);
        break;
    // Sixteen bits a sample with the value in the high bits: the high byte will do.
    case QVideoFrameFormat::Format_Y16:
    case QVideoFrameFormat::Format_P010:
    case QVideoFrameFormat::Format_P016:
        text = readPlane(frame, little ? 1 : 0, 2);
        break;
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_ARGB8888_Premultiplied:
    case QVideoFrameFormat::Format_XRGB8888:
        text = readPlane(frame, 0, 4, ZXing::ImageFormat::XRGB);
        break;
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
        text = readPlane(frame, 0, 4, ZXing::ImageFormat::BGRX);
        break;
    case QVideoFrameFormat::Format_ABGR8888:
    case QVideoFrameFormat::Format_XBGR8888:
        text = readPlane(frame, 0, 4, ZXing::ImageFormat::XBGR);
        break;
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        text = readPlane(frame, 0, 4, ZXing::ImageFormat::RGBX);
        break;
    default:
        handled = false;
        break;
    }
    frame.unmap();
    return handled ? text : read(frame.toImage());
}
