#pragma once

#include <QString>

#include <optional>

class QImage;
class QVideoFrame;

// Finds a barcode or QR code in a picture and gives its text: the first code found, or
// nothing. Keeps no state, so any thread may call it.
class CodeReader
{
public:
    static std::optional<QString> read(const QImage &image);
    // A camera frame: its brightness is read in place where the frame's layout allows,
    // any other layout goes through a converted copy.
    static std::optional<QString> read(const QVideoFrame &frame);
};
