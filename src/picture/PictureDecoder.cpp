#include "PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// Qt's JPEG reader pads a damaged or cut file with grey and calls it a success; what
// libjpeg says of the file comes as a warning of Qt's JPEG category, on the thread that
// decodes. While a decode watches, such a warning is its verdict and goes no further.
constexpr char kJpegCategory[] = "qt.gui.imageio.jpeg";
thread_local bool *t_jpegDamaged = nullptr;
std::atomic<QtMessageHandler> g_nextHandler {nullptr};

void jpegVerdict(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (t_jpegDamaged && context.category && qstrcmp(context.category, kJpegCategory) == 0) {
        // Stray bytes between two parts leave the picture whole.
        if (!message.contains(QLatin1String("extraneous bytes"), Qt::CaseInsensitive))
            *t_jpegDamaged = true;
        return;
    }
    if (const QtMessageHandler next = g_nextHandler.load())
        next(type, context, message);
}

// Listens for the decoder's word while it lives, on this thread.
class JpegWatch
{
public:
    JpegWatch()
    {
        // Ours stays first, whatever was installed since (it is handed on what it does not
        // keep).
        static std::mutex installing;
        {
            const std::lock_guard<std::mutex> lock(installing);
            const QtMessageHandler before = qInstallMessageHandler(jpegVerdict);
            if (before != jpegVerdict)
                g_nextHandler = before;
        }
        t_jpegDamaged = &m_damaged;
    }
    ~JpegWatch() { t_jpegDamaged = nullptr; }
    JpegWatch(const JpegWatch &) = delete;
    JpegWatch &operator=(const JpegWatch &) = delete;
    bool damaged() const { return m_damaged; }

private:
    bool m_damaged = false;
};

// Qt's JPEG reader pads a cut-off file with grey and calls it a success, so a JPEG must
// show its end marker after the start of its last scan. Neither marker can occur inside
// the coded data, where every 0xFF byte is followed by 0x00 or a restart number.
bool jpegIsWhole(const QByteArray &bytes)
{
    const qsizetype scan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    const qsizetype end = bytes.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
    return scan >= 0 && end > scan;
}

// Qt's GIF reader shows what it got of a cut-off file; a whole one ends with its
// trailer byte.
bool gifIsWhole(const QByteArray &bytes)
{
    return bytes.endsWith(';');
}

} // namespace

QByteArray PictureDecoder::formatOf(const QByteArray &bytes)
{
    QByteArray data = bytes; // shared, not copied
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format == "jpeg" || format == "png" || format == "gif")
        return format;
    return {};
}

QImage PictureDecoder::decode(const QByteArray &bytes, const QSize &box)
{
    if (bytes.isEmpty() || bytes.size() > kMaxBytes)
        return {};
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty() || (format == "jpeg" && !jpegIsWhole(bytes)) ||
        (format == "gif" && !gifIsWhole(bytes)))
        return {};

    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    // A phone's photo says which way up it was taken.
    reader.setAutoTransform(true);

    QSize size = reader.size();
    if (size.isValid() && !box.isEmpty()) {
        // The reader scales before it turns the picture, so the box is turned to match.
        QSize target = box;
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            target.transpose();
        if (size.width() > target.width() || size.height() > target.height())
            reader.setScaledSize(size.scaled(target, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image;
    JpegWatch watch;
    if (!reader.read(&image) || watch.damaged())
        return {};
    return image;
}

QFuture<QImage> PictureDecoder::decodeLater(const QByteArray &bytes, const QSize &box)
{
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    pool()->start([promise, bytes, box] {
        if (!promise->isCanceled())
            promise->addResult(decode(bytes, box));
        promise->finish();
    });
    return future;
}

QThreadPool *PictureDecoder::pool()
{
    // Pictures come one or two at a time; two threads keep one slow file from holding up
    // the next.
    struct TwoThreads : QThreadPool
    {
        TwoThreads() { setMaxThreadCount(2); }
    };
    static TwoThreads threads;
    return &threads;
}
