#include "CodeScanner.h"

#include "CodeReader.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QPromise>
#include <QThreadPool>

#include <cmath>
#include <limits>

namespace {

// The camera on the back where there is one: it is the one pointed at a card.
QCameraDevice pickDevice()
{
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice &device : devices) {
        if (device.position() == QCameraDevice::BackFace)
            return device;
    }
    const QCameraDevice preferred = QMediaDevices::defaultVideoInput();
    // The system may name no default although cameras are listed; the first one serves then. A
    // null device comes out only when the list is empty too.
    return preferred.isNull() && !devices.isEmpty() ? devices.constFirst() : preferred;
}

// About 1280 by 720 at a fluent rate: sharp enough for a small code, light enough to be
// read many times a second. Compressed frames only when nothing else is offered.
QCameraFormat pickFormat(const QCameraDevice &device)
{
    QCameraFormat best;
    double bestScore = std::numeric_limits<double>::max();
    for (const QCameraFormat &format : device.videoFormats()) {
        const QSize size = format.resolution();
        // The distance from the target is logarithmic, so half and double the pixels count alike:
        // 1920 by 1080 scores ln 2.25, about 0.81, and 640 by 480 scores about 1.10.
        double score = std::abs(std::log(double(size.width() * size.height()) / (1280.0 * 720.0)));
        // A penalty, not a ban: 1280 by 720 at 10 frames a second scores 2 and loses to a fluent
        // 640 by 480.
        if (format.maxFrameRate() < 15)
            score += 2;
        if (format.pixelFormat() == QVideoFrameFormat::Format_Jpeg)
            score += 1;
        // Of equal scores the first wins. An empty resolution scores infinity and is never taken;
        // with no formats at all the result stays null, and start leaves the camera's own setting.
        if (score < bestScore) {
            bestScore = score;
            best = format;
        }
    }
    return best;
}

// The scanners' one reader thread, shared: a scanner that has gone may leave its last
// read to finish there while a new one starts.
QThreadPool *readerThread()
{
    struct OneThread : QThreadPool
    {
        OneThread() { setMaxThreadCount(1); }
    };
    static OneThread pool;
    return &pool;
}

} // namespace

CodeScanner::CodeScanner(QObject *parent)
    : QObject(parent)
{
    connect(&m_reading, &QFutureWatcherBase::finished, this, &CodeScanner::readFinished);
}

// A read under way is not waited for: it ends on its thread, and nothing is told.
CodeScanner::~CodeScanner()
{
    m_reading.disconnect(this);
    stopCamera();
    // The members are destroyed in reverse order, the scanner's own sink before the capture
    // session, so the session has to let go of it here.
    m_capture.setVideoSink(nullptr);
}

void CodeScanner::setVideoSink(QVideoSink *sink)
{
    if (m_sink == sink)
        return;
    m_sink = sink;
    if (m_sink)
        m_ownSink.reset();
    connectSink();
    emit videoSinkChanged();
}

void CodeScanner::connectSink()
{
    // The old sink's connection goes first, or its frames would keep coming beside the new one's.
    disconnect(m_frames);
    QVideoSink *sink = m_sink ? m_sink.data() : m_ownSink.get();
    m_capture.setVideoSink(sink);
    if (sink)
        m_frames = connect(sink, &QVideoSink::videoFrameChanged, this, &CodeScanner::offerFrame);
}

void CodeScanner::start()
{
    if (m_state == StateName::scanning)
        return;
    ++m_session;
    const QCameraDevice device = pickDevice();
    if (device.isNull()) {
        setMessage(noCameraText());
        setState(StateName::unavailable);
        return;
    }
    if (!m_sink && !m_ownSink) {
        m_ownSink = std::make_unique<QVideoSink>();
        connectSink();
    }
    m_camera = std::make_unique<QCamera>(device);
    const QCameraFormat format = pickFormat(device);
    if (!format.isNull())
        m_camera->setCameraFormat(format);
    if (m_camera->isFocusModeSupported(QCamera::FocusModeAutoNear))
        m_camera->setFocusMode(QCamera::FocusModeAutoNear);
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error) {
        if (error != QCamera::NoError)
            cameraFailed();
    });
    m_capture.setCamera(m_camera.get());
    setMessage(QString());
    setState(StateName::scanning);
    m_camera->start();
}

void CodeScanner::stop()
{
    ++m_session;
    stopCamera();
    if (m_state == StateName::scanning)
        setState(StateName::idle);
}

void CodeScanner::stopCamera()
{
    if (!m_camera)
        return;
    // Disconnected first, so that an error raised while stopping cannot end in cameraFailed.
    m_camera->disconnect(this);
    m_camera->stop();
    m_capture.setCamera(nullptr);
    m_camera.reset();
}

void CodeScanner::cameraFailed()
{
    ++m_session;
    stopCamera();
    setMessage(cameraFailedText());
    setState(StateName::unavailable);
}

void CodeScanner::offerFrame(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    read([frame] { return CodeReader::read(frame); });
}

void CodeScanner::offerImage(const QImage &image)
{
    // The state is not asked: a picture is also read while no camera runs, and a code in it leads
    // to "done" all the same.
    if (image.isNull())
        return;
    read([image] { return CodeReader::read(image); });
}

void CodeScanner::read(std::function<std::optional<QString>()> job)
{
    if (m_busy || m_state == StateName::done) {
        ++m_dropped;
        return;
    }
    setBusy(true);
    m_readSession = m_session;
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    m_reading.setFuture(promise->future());
    promise->start();
    // The job holds its own copy of the frame and nothing of this object.
    readerThread()->start([promise, job = std::move(job)] {
        promise->addResult(job());
        promise->finish();
    });
}

void CodeScanner::readFinished()
{
    setBusy(false);
    const std::optional<QString> code =
        m_reading.future().resultCount() > 0 ? m_reading.result() : std::nullopt;
    if (!code || m_readSession != m_session || m_state == StateName::done)
        return;
    stopCamera();
    setState(StateName::done);
    emit done(*code);
}
