/*
 * Builds video frames in memory from still pictures, so that code which expects a camera can be
 * given a known image. An uncompressed format gets the picture's gray values written into the
 * brightness bytes of a mapped frame; JPEG takes its own path and carries a compressed file. Both
 * paths map, fill and unmap the frame in that order, and both return an empty frame when mapping
 * fails.
 */
#include "CodeFrames.h"

#include <QBuffer>

#include <cstring>

namespace CodeImages {

namespace {

// A camera that sends compressed frames: the file's bytes in the frame's one plane.
QVideoFrame jpegFrame(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    QVideoFrame frame(QVideoFrameFormat(image.size(), QVideoFrameFormat::Format_Jpeg));
    if (!frame.map(QVideoFrame::WriteOnly) || frame.mappedBytes(0) < bytes.size())
        return {};
    // The plane may be longer than the file, so the rest is zeroed and no stray bytes follow the
    // JPEG data.
    std::memset(frame.bits(0), 0, size_t(frame.mappedBytes(0)));
    std::memcpy(frame.bits(0), bytes.constData(), size_t(bytes.size()));
    frame.unmap();
    return frame;
}

} // namespace

QVideoFrame frame(const QImage &image, QVideoFrameFormat::PixelFormat format)
{
    if (format == QVideoFrameFormat::Format_Jpeg)
        return jpegFrame(image);
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // Formats with shared chroma need even sides, so 641 by 481 becomes 640 by 480.
    const int w = gray.width() & ~1, h = gray.height() & ~1;
    QVideoFrame frame(QVideoFrameFormat(QSize(w, h), format));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // Colourless: the middle of the chroma range in every plane but the first.
    for (int plane = 0; plane < frame.planeCount(); ++plane) {
        std::memset(frame.bits(plane), 128, size_t(frame.mappedBytes(plane)));
    }
    for (int y = 0; y < h; ++y) {
        const uchar *src = gray.constScanLine(y);
        // Rows may be padded, so the step is bytesPerLine and not the width.
        uchar *dst = frame.bits(0) + y * frame.bytesPerLine(0);
        for (int x = 0; x < w; ++x) {
            const uchar v = src[x];
            switch (format) {
            case QVideoFrameFormat::Format_UYVY:
                dst[2 * x + 1] = v;
                break;
            case QVideoFrameFormat::Format_YUYV:
                dst[2 * x] = v;
                break;
            case QVideoFrameFormat::Format_BGRA8888:
            case QVideoFrameFormat::Format_ARGB8888:
            case QVideoFrameFormat::Format_RGBX8888:
                // Equal bytes give gray in any channel order.
                std::memset(dst + 4 * x, v, 4);
                break;
            case QVideoFrameFormat::Format_P010:
                // Samples are 16 bits, low byte first, with the 10 used bits at the top: 200 is
                // stored as 51200, which reads as 800 of 1023.
                dst[2 * x] = 0;
                dst[2 * x + 1] = v;
                break;
            default: // a plane of brightness first: Y8, NV12, YUV420P and the like
                dst[x] = v;
                break;
            }
        }
    }
    frame.unmap();
    return frame;
}

} // namespace CodeImages
