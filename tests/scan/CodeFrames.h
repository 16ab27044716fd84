#pragma once

#include <QImage>
#include <QVideoFrame>

namespace CodeImages {

// The picture's brightness laid out as a camera frame of the given pixel format,
// colourless.
QVideoFrame frame(const QImage &image, QVideoFrameFormat::PixelFormat format);

} // namespace CodeImages
