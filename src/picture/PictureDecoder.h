#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QSize>

class QThreadPool;

// Turns the bytes of a picture reply into a picture to show. Only JPEG, PNG and GIF are
// taken, recognised by their bytes whatever the reply claims; anything else, a body over
// 8 MiB and a picture that does not decode whole give a null image, without a word. A JPEG
// is whole when libjpeg decodes every scan without a word of damage (a cut file with an
// end marker appended is not).
class PictureDecoder
{
public:
    static constexpr qsizetype kMaxBytes = 8 * 1024 * 1024;

    // "jpeg", "png" or "gif" when the bytes hold one of those; empty otherwise.
    static QByteArray formatOf(const QByteArray &bytes);

    // Decoded to fit inside `box` (device pixels), keeping its shape and never made
    // larger than it is; an empty box keeps the picture's own size. Any thread.
    static QImage decode(const QByteArray &bytes, const QSize &box = QSize());

    // The same on a worker thread. A future that is cancelled before its turn comes is
    // never decoded.
    static QFuture<QImage> decodeLater(const QByteArray &bytes, const QSize &box);

    // The worker threads' pool.
    static QThreadPool *pool();
};
